#include "popups/pick_up_mover.h"

#include <algorithm>

#include "platform/core/authoring_check.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "ride/level_manager.h"
#include "ride/point_manager.h"
#include "ride/time_manager.h"

namespace beetle {

void PickUpMover::Awake() {
    _image = GetComponent<engine::Image>();
    _image.Named("flying icon image");
}

void PickUpMover::Validate(engine::AuthoringCheck& check) const {
    // The counters are not named here: the one an icon lands in is the one that launched it
    // (the timer, the point counter, or the result screen through the level).
    check.RequireCompanion(GetComponent<engine::Image>() != nullptr, "Image");
}

PickUpMover::Range PickUpMover::BowRange(FlyDirection direction) {
    return {direction == FlyDirection::Right ? 0.0f : -BowReach,
            direction == FlyDirection::Left ? 0.0f : BowReach};
}

engine::Vec2 PickUpMover::PointOnCurve(const std::array<engine::Vec2, 3>& points, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const engine::Vec2 a = engine::Vec2::Lerp(points[0], points[1], t);
    const engine::Vec2 b = engine::Vec2::Lerp(points[1], points[2], t);
    return engine::Vec2::Lerp(a, b, t);
}

float PickUpMover::ScaleFor(float distanceToTarget, float startDistanceToTarget) {
    // An icon that starts on its target has nothing to shrink over.
    if (!(startDistanceToTarget > 0)) return MinScale;
    return std::max(MinScale, distanceToTarget / startDistanceToTarget);
}

void PickUpMover::Prepare(CollectibleType collectibleType,
                          std::shared_ptr<const engine::Sprite> sprite, engine::Vec2 startPos,
                          engine::Vec2 targetPos, bool forScoreAnimation,
                          FlyDirection flyDirection) {
    _collectibleType = collectibleType;
    _image->sprite = std::move(sprite);
    transform().localPosition = {startPos.x, startPos.y, 0};
    _targetPosition = {targetPos.x, targetPos.y, 0};
    _distanceToTarget = _startDistanceToTarget = (startPos - targetPos).Length();
    _forScoreAnimation = forScoreAnimation;
    _pathPoints[0] = startPos;
    _pathPoints[2] = targetPos;
    _pathPoints[1] = (startPos + targetPos) / 2;
    // Sideways only, whichever way the icon travels.
    const Range bow = BowRange(flyDirection);
    _pathPoints[1].x += engine::Random::Range(bow.min, bow.max);
    _isMoving = true;
}

void PickUpMover::Update() {
    if (!_isMoving) return;
    // Launched within reach: it lands where it stands this frame rather than swing out first.
    if (_distanceToTarget <= ArrivalDistance) return;
    // Real time: icons fly while the ride is paused.
    _count += engine::Time::unscaledDeltaTime() * Speed;
    const engine::Vec2 p = PointOnCurve(_pathPoints, _count);
    transform().localPosition = {p.x, p.y, 0};
    _distanceToTarget = (p - _targetPosition.xy()).Length();
    const float s = ScaleFor(_distanceToTarget, _startDistanceToTarget);
    transform().localScale = {s, s, s};
}

void PickUpMover::LateUpdate() {
    // The end of the curve is the target itself, so a flight never outlasts it.
    if (_isMoving && (_distanceToTarget <= ArrivalDistance || _count >= 1)) Arrived();
}

void PickUpMover::Arrived() {
    _isMoving = false;
    // One call: a clock feeds the timer even on the result screen.
    if (_collectibleType == CollectibleType::ExtraTime5) {
        TimeManager::Instance()->AnimateTimeText();
    } else if (_forScoreAnimation) {
        LevelManager::Instance()->DiamondGained();
    } else {
        PointManager::Instance()->AnimateMultiplierText();
    }
    engine::Destroy(gameObject());
}

}  // namespace beetle

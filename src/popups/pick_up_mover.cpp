#include "popups/pick_up_mover.h"

#include "platform/core/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "ride/level_manager.h"
#include "ride/point_manager.h"
#include "ride/time_manager.h"

namespace beetle {

namespace {
constexpr float FlightSeconds = 0.5f;
}

void PickUpMover::Prepare(CollectibleType collectibleType,
                          std::shared_ptr<const engine::Sprite> sprite, engine::Vec2 startPos,
                          engine::Vec2 targetPos, bool forScoreAnimation, FlyDirection) {
    _collectibleType = collectibleType;
    _start = startPos;
    _target = targetPos;
    _forScoreAnimation = forScoreAnimation;
    _elapsed = 0;
    _isMoving = true;
    if (auto* image = GetComponent<engine::Image>()) image->sprite = std::move(sprite);
    transform().localPosition = {startPos.x, startPos.y, 0};
}

void PickUpMover::Update() {
    if (!_isMoving) return;
    _elapsed += engine::Time::unscaledDeltaTime();  // icons fly while the ride is paused
    const float t = std::min(_elapsed / FlightSeconds, 1.0f);
    const engine::Vec2 p = engine::Vec2::Lerp(_start, _target, t);
    transform().localPosition = {p.x, p.y, 0};
    if (t >= 1) Arrived();
}

void PickUpMover::Arrived() {
    _isMoving = false;
    if (_forScoreAnimation) {
        if (LevelManager::Instance) LevelManager::Instance->DiamondGained();
    } else if (_collectibleType == CollectibleType::ExtraTime5) {
        if (TimeManager::Instance) TimeManager::Instance->AnimateTimeText();
    } else if (PointManager::Instance) {
        PointManager::Instance->AnimateMultiplierText();
    }
    engine::Destroy(gameObject());
}

}  // namespace beetle

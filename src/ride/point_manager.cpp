/*
 * Turns riding time and collected diamonds into points and a multiplier. Update adds points on
 * frames where the timer is counting, at a rate picked from the car's speed, and rewrites the
 * label from the rounded total. A collected diamond takes another path: it is counted, an icon is
 * launched towards the star and the multiplier rises, while the multiplier label changes only when
 * AnimateMultiplierText is called. Start has to have cached the star's rectangle before the first
 * diamond arrives.
 */
#include "ride/point_manager.h"

#include <climits>
#include <cmath>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/shared_instance.h"
#include "platform/core/time.h"
#include "platform/tween/tween.h"
#include "platform/ui/rect_transform_utility.h"
#include "ride/beetle_controller.h"
#include "ride/counter_pulse.h"
#include "ride/time_manager.h"

namespace beetle {

engine::Ref<PointManager>& PointManager::Instance() {
    return engine::SharedInstance<PointManager>();
}

void PointManager::Awake() {
    engine::ClaimInstance(Instance(), *this);
}

void PointManager::Start() {
    _starRect = star->GetComponent<engine::RectTransform>();
}

void PointManager::Validate(engine::AuthoringCheck& check) const {
    check.Require(pointsText, "pointsText");
    check.Require(multiplierText, "multiplierText");
    check.Require(uiCollectible, "uiCollectible");
    check.Require(cam, "cam");
    check.Require(star, "star");
    check.Expect(!star || star->GetComponent<engine::RectTransform>(), "star",
                 "has no RectTransform for the icons to fly into");
    check.RequireInstance(TimeManager::Instance() != nullptr, "TimeManager");
    check.RequireInstance(BeetleController::Instance() != nullptr, "BeetleController");
}

void PointManager::Update() {
    // No points before the ride starts, in the tutorial, at time up and during the offer.
    if (!TimeManager::Instance()->IsCounting()) return;
    _pointPerSec = PointPerSecAt(BeetleController::Instance()->GetBeetleSpeed());
    const float dt = engine::Time::deltaTime();
    _points += _pointPerSec * dt;
    // The base of one point per second, added to the band's rate: at speed 20 a second brings 1.1
    // + 1 = 2.1 points, shown as 210.
    _points += dt;
    UpdatePointsText();
}

// A limit belongs to the band above it: 14.9 is slow, 15 is already middle and 30 is fast.
float PointManager::PointPerSecAt(float speed) {
    if (speed < SlowBandEnd) return SlowPointPerSec;
    if (speed < MiddleBandEnd) return MiddlePointPerSec;
    return FastPointPerSec;
}

int PointManager::ShownPoints(double points) {
    // 12.345 points become 1234. Flooring keeps a hundredth from showing before it is fully
    // earned.
    const double hundredths = std::floor(points * 100.0);
    // Written as a negated comparison so that NaN also ends here as 0; a plain "<= 0" would let it
    // through to the cast.
    if (!(hundredths > 0)) return 0;
    // Has to come before the cast, because converting a double beyond the int range is undefined.
    if (hundredths >= static_cast<double>(INT_MAX)) return INT_MAX;
    return static_cast<int>(hundredths);
}

void PointManager::UpdatePointsText() {
    pointsText->text = std::to_string(GetPoints());
}

int PointManager::MultiplierStep(CollectibleType type) {
    switch (type) {
        case CollectibleType::DiamondRed:
            return 5;
        case CollectibleType::DiamondPurple:
            return 4;
        case CollectibleType::DiamondGreen:
            return 3;
        case CollectibleType::DiamondBlue:
            return 2;
        default:
            return 0;
    }
}

PickUpMover::FlyDirection PointManager::GetFlyDirection(int wayIndex) {
    return wayIndex == 0 || wayIndex == 1 ? PickUpMover::FlyDirection::Right
                                          : PickUpMover::FlyDirection::Left;
}

void PointManager::DiamondCollected(CollectibleType type,
                                    std::shared_ptr<const engine::Sprite> sprite,
                                    engine::Vec3 position, int wayIndex) {
    // The clock goes to the timer; it must never become a key of the counts.
    if (!_multipliers.Contains(type)) return;
    _multipliers[type] += 1;
    CreateAndBlowUiCollectibleAway(type, std::move(sprite), position, GetFlyDirection(wayIndex));
    // The label waits for the icon; the value counts from the contact.
    _multiplier += MultiplierStep(type);
}

void PointManager::CreateAndBlowUiCollectibleAway(CollectibleType type,
                                                  std::shared_ptr<const engine::Sprite> sprite,
                                                  engine::Vec3 position,
                                                  PickUpMover::FlyDirection direction) {
    // The contact point goes from the world to the screen and then into the star's own rectangle,
    // because the icon is created as a child of the star. In that space the {0, 0} passed to
    // Prepare is the star's origin, the end of the flight.
    const engine::Vec3 screen = cam->WorldToScreenPoint(position);
    engine::Vec2 local;
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*_starRect, screen.xy(),
                                                                     local);
    engine::GameObject& icon = engine::Instantiate(uiCollectible->gameObject(), &star->transform());
    icon.GetComponent<PickUpMover>()->Prepare(type, std::move(sprite), local, {0, 0}, false,
                                              direction);
}

void PointManager::AnimateMultiplierText() {
    // Reads the multiplier at the time of the call, so if two diamonds were collected before the
    // first icon lands, the label shows both steps at once.
    multiplierText->text = "x" + std::to_string(_multiplier);
    engine::Transform& t = multiplierText->transform();
    PulseCounter(t);
}

}  // namespace beetle

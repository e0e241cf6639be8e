/*
 * Runs the ride's countdown and decides what follows when it reaches zero. Nothing counts until
 * GameStarted, ResumeGame or LevelFinished sets the counting flag; Update then takes game time off
 * the seconds left, and at time up the ride is paused before the level manager is asked for
 * another chance or a game over. Pick-ups add to the same seconds, and a finished level banks them
 * and refills them from a shrinking allowance.
 */
#include "ride/time_manager.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/core/device.h"
#include "platform/core/engine.h"
#include "platform/core/shared_instance.h"
#include "platform/core/time.h"
#include "platform/tween/tween.h"
#include "platform/ui/rect_transform_utility.h"
#include "ride/counter_pulse.h"
#include "ride/level_manager.h"
#include "scenes/car_engine_audio.h"

namespace beetle {

engine::Ref<TimeManager>& TimeManager::Instance() {
    return engine::SharedInstance<TimeManager>();
}

void TimeManager::Awake() {
    engine::ClaimInstance(Instance(), *this);
}

void TimeManager::Start() {
    _remainingTime = _levelTime;
    // Placing a pick-up's icon dereferences this, so Start must have run before ExtraTimeCollected
    // is called.
    _remainingTimeRect = remainingTime->GetComponent<engine::RectTransform>();
}

void TimeManager::Validate(engine::AuthoringCheck& check) const {
    check.Require(timeText, "timeText");
    check.Require(cam, "cam");
    check.Require(remainingTime, "remainingTime");
    check.Expect(!remainingTime || remainingTime->GetComponent<engine::RectTransform>(),
                 "remainingTime", "has no RectTransform for the icons to fly into");
    check.Require(uiCollectible, "uiCollectible");
    check.RequireInstance(LevelManager::Instance() != nullptr, "LevelManager");
    check.RequireInstance(CarEngineAudio::Instance() != nullptr, "CarEngineAudio");
}

void TimeManager::Update() {
    if (!_counting) return;
    // With 0.010 seconds left and a frame of 0.016 the value drops to -0.006 and shows as 0, but
    // time is up only in the next counting frame. A finish line or clock reached in between still
    // saves the ride.
    if (_remainingTime > 0) {
        _remainingTime -= engine::Time::deltaTime();
        UpdateTimeText();
        return;
    }
    // Seen in the first counting frame that starts with nothing left.
    _counting = false;
    _remainingTime = 0;
    UpdateTimeText();
    TimerFinished();
}

std::string TimeManager::TimeText(float remaining) {
    // 29.98 gives 29, and 60 gives 0 because full minutes are dropped. The negated test below also
    // catches a NaN before the cast.
    const float seconds = std::floor(std::fmod(remaining, 60.0f));
    if (!(seconds > 0)) return "0";
    return std::to_string(static_cast<int>(seconds));
}

void TimeManager::UpdateTimeText() {
    timeText->text = TimeText(_remainingTime);
}

void TimeManager::TimerFinished() {
    PauseGame();
    LevelManager& level = *LevelManager::Instance();
    const bool online =
        engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
    if (online && level.IsOneMoreChanceAvailable()) {
        level.AskForOneMoreChance();
    } else {
        level.GameOver();
    }
}

// The flag is needed besides the time scale: Update tests for zero without looking at the frame's
// length, so a ride paused with nothing left would otherwise still run into time up.
void TimeManager::PauseGame() {
    CarEngineAudio::Instance()->StopEngine();
    engine::Time::SetTimeScale(0);
    _counting = false;
}

void TimeManager::GameStarted() {
    engine::Time::SetTimeScale(1);
    _counting = true;
}

// Leaves the seconds alone. After a time up they are 0, so they must be refilled, as
// RestartLevelTime does, or the next Update ends the countdown again.
void TimeManager::ResumeGame() {
    CarEngineAudio::Instance()->StartEngine();
    engine::Time::SetTimeScale(1);
    _counting = true;
}

void TimeManager::RestartLevelTime() {
    _remainingTime = _levelTime;
}

void TimeManager::LevelFinished() {
    // A line passed in the frame that overshot 0 leaves nothing, not a debt.
    totalBonus += std::max(_remainingTime, 0.0f);
    // The allowance runs 30, 29, 28 and so on. Once at 15, each further call takes it to 14 and
    // the test below puts it back; a level number above 15 sets the minimum by itself.
    _levelTime -= 1;
    const int level = LevelManager::Instance()->GetCurrentLevel();
    if (level > LastShrinkingLevel || _levelTime < MinLevelTime) _levelTime = MinLevelTime;
    _remainingTime = _levelTime;
    _counting = true;
}

int TimeManager::RemainingTimeBonus() const {
    // In float, as banked: 12.4 banked seconds are worth 1240, not 1239.
    const float hundredths = std::floor(totalBonus * 100.0f);
    if (!(hundredths > 0)) return 0;
    // A float too large for int must not be cast. INT_MAX rounds up to 2147483648 as a float, so
    // this test catches exactly the values that do not fit.
    if (hundredths >= static_cast<float>(INT_MAX)) return INT_MAX;
    return static_cast<int>(hundredths);
}

PickUpMover::FlyDirection TimeManager::GetFlyDirection(int wayIndex) {
    return wayIndex == 0 || wayIndex == 1 ? PickUpMover::FlyDirection::Right
                                          : PickUpMover::FlyDirection::Left;
}

void TimeManager::ExtraTimeCollected(CollectibleType type,
                                     std::shared_ptr<const engine::Sprite> sprite,
                                     engine::Vec3 position, int wayIndex) {
    CreateAndBlowUiCollectibleAway(type, std::move(sprite), position, GetFlyDirection(wayIndex));
    if (type == CollectibleType::ExtraTime5) AddExtraTime(ExtraTimeSeconds);
}

// No upper limit applies: 29 seconds become 34, even when the level's allowance is 30.
void TimeManager::AddExtraTime(int time) {
    _remainingTime += static_cast<float>(time);
}

void TimeManager::CreateAndBlowUiCollectibleAway(CollectibleType type,
                                                 std::shared_ptr<const engine::Sprite> sprite,
                                                 engine::Vec3 position,
                                                 PickUpMover::FlyDirection direction) {
    const engine::Vec3 screen = cam->WorldToScreenPoint(position);
    engine::Vec2 local;
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*_remainingTimeRect,
                                                                     screen.xy(), local);
    // The icon becomes a child of the countdown panel because its start point was converted into
    // that panel's local space.
    engine::GameObject& icon =
        engine::Instantiate(uiCollectible->gameObject(), &remainingTime->transform());
    icon.GetComponent<PickUpMover>()->Prepare(type, std::move(sprite), local, {0, 0}, false,
                                              direction);
}

void TimeManager::AnimateTimeText() {
    engine::Transform& t = timeText->transform();
    PulseCounter(t);
}

}  // namespace beetle

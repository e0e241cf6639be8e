// The ride's countdown: each level's allowance, the seconds left and their digits, the five
// seconds of a clock pick-up with its flying icon, the seconds banked at every finished level,
// and the one switch that pauses and resumes the whole ride (the time scale).
// It does not end the ride or make the offer itself: at time up it hands over to the level.
#pragma once

#include <memory>
#include <string>

#include "platform/core/authoring_check.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "popups/pick_up_mover.h"
#include "ride/collectible_type.h"

namespace beetle {

class TimeManager : public engine::Component {
  public:
    static constexpr float FirstLevelTime = 30;
    // No level is shorter than this; from level 16 on every level gets it.
    static constexpr float MinLevelTime = 15;
    static constexpr int LastShrinkingLevel = 15;
    static constexpr int ExtraTimeSeconds = 5;

    // The current engine's one TimeManager.
    static engine::Ref<TimeManager>& Instance();

    // Set in the scene.
    engine::Ref<engine::Text> timeText;
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> remainingTime;  // the countdown panel the icons fly to
    engine::Ref<PickUpMover> uiCollectible;

    // Seconds left over at every finished level; read once at the end of the ride.
    float totalBonus = 0;

    void Awake() override;
    void Start() override;
    void Update() override;
    void Validate(engine::AuthoringCheck& check) const override;

    // Silences the engine, freezes the game (time scale 0) and halts the countdown.
    void PauseGame();
    // The ride runs: time scale 1 and the countdown counting; the car starts its own engine.
    void GameStarted();
    // After the offer's reward: engine on, time scale 1, counting.
    void ResumeGame();
    // The full allowance of the current level again, whatever was used of it.
    void RestartLevelTime();
    // A finish line passed: banks the seconds left and starts the next level's countdown.
    void LevelFinished();
    // The banked seconds in hundredths, rounded down.
    int RemainingTimeBonus() const;
    bool IsCounting() const { return _counting; }
    // A clock pick-up reached the car: its icon flies to the countdown, the seconds count now.
    void ExtraTimeCollected(CollectibleType type, std::shared_ptr<const engine::Sprite> sprite,
                            engine::Vec3 position, int wayIndex);
    // A clock icon arrived: the digits pulse.
    void AnimateTimeText();

    float GetRemainingTime() const { return _remainingTime; }
    float GetLevelTime() const { return _levelTime; }
    float GetTotalBonus() const { return totalBonus; }

    // The whole seconds past the full minute; below 0 shows 0.
    static std::string TimeText(float remaining);
    // Icons from the left two ways bow right, the others left.
    static PickUpMover::FlyDirection GetFlyDirection(int wayIndex);

  private:
    void UpdateTimeText();
    void TimerFinished();
    void AddExtraTime(int time);
    void CreateAndBlowUiCollectibleAway(CollectibleType type,
                                        std::shared_ptr<const engine::Sprite> sprite,
                                        engine::Vec3 position, PickUpMover::FlyDirection direction);

    engine::Ref<engine::RectTransform> _remainingTimeRect;
    float _levelTime = FirstLevelTime;
    float _remainingTime = FirstLevelTime;
    bool _counting = false;
};

}  // namespace beetle

// The ride's clock: whether the countdown runs, the pause that freezes the game, and the
// clocks the car picks up. Shared instance of the ride scene.
// No countdown value, display or ride end yet: only the switches the car and popups use.
#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/render/sprite.h"
#include "ride/collectible_type.h"

namespace beetle {

class TimeManager : public engine::Component {
  public:
    static engine::Ref<TimeManager> Instance;
    static void ResetStatics();

    void Awake() override;

    // Freezes the game (time scale 0), halts the countdown and silences the engine.
    void PauseGame();
    // The ride runs: time scale 1 and the countdown counting.
    void GameStarted();
    bool IsCounting() const { return _isCounting; }
    // What the level controller, the offer and the icons call; the countdown is still to come.
    void ResumeGame() { GameStarted(); }
    void RestartLevelTime() {}
    void LevelFinished() {}
    int RemainingTimeBonus() const { return 0; }
    void AnimateTimeText() {}
    // A clock pick-up reached the car. Nothing is added yet.
    void ExtraTimeCollected(CollectibleType type, std::shared_ptr<const engine::Sprite> sprite,
                            engine::Vec3 position, int wayIndex);

  private:
    bool _isCounting = false;
};

}  // namespace beetle

// The ride's level: for now only whether the one-more-chance offer is still open.
// Shared instance of the ride scene; it runs before the spawner. No levels or colours yet.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace beetle {

class LevelManager : public engine::Component {
  public:
    // Before the spawner (-10): the level is set up before anything is placed for it.
    static constexpr int ExecutionOrder = -20;

    static engine::Ref<LevelManager> Instance;
    static void ResetStatics();

    void Awake() override;

    void SetOneMoreChanceAvailable(bool available) { _oneMoreChanceAvailable = available; }
    bool IsOneMoreChanceAvailable() const { return _oneMoreChanceAvailable; }

    // What the timer, the spawner, the pick-up icons and the offer call; the level
    // progression itself is still to come.
    static constexpr float LevelDistance = 650;
    float GetLevelDistance() const { return LevelDistance; }
    int GetCurrentLevel() const { return _currentLevel; }
    int GetTerrainNumber() const { return _terrainNumber; }
    int GetSkyNumber() const { return _skyNumber; }
    void LevelFinished() {}
    void GameOver() {}
    void DiamondGained() {}
    void AskForOneMoreChance() {}
    void OneMoreChanceMissed() { GameOver(); }

  private:
    bool _oneMoreChanceAvailable = false;
    int _currentLevel = 1;
    int _terrainNumber = 0;
    int _skyNumber = 0;
};

}  // namespace beetle

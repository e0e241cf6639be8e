// The ride's levels: level number and scenery indices, the level change when a finish line
// passes, the offer or the end at time up, the final score and the best one kept.
// Shared instance of the ride scene, run before the spawner; it keeps no time or points itself.
#pragma once

#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/core/authoring_check.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/text.h"
#include "ride/diamond_counts.h"

namespace beetle {

class BackgroundManager;
class OneMoreChancePopup;
class Spawner;
class TimeIsUpPopup;

class LevelManager : public engine::Component {
  public:
    // Before the spawner (-10): the level is set up before anything is placed for it.
    static constexpr int ExecutionOrder = -20;
    static constexpr float LevelDistance = 650;
    // The terrain changes when a level that is a multiple of this is left.
    static constexpr int LevelsPerTerrain = 3;
    static constexpr const char* BestScoreKey = "bestScore";

    // The current engine's one LevelManager.
    static engine::Ref<LevelManager>& Instance();

    // Set in the scene.
    engine::Ref<BackgroundManager> backgroundManager;
    engine::Ref<TimeIsUpPopup> timeIsUpPopup;
    engine::Ref<OneMoreChancePopup> oneMoreChancePopup;
    std::shared_ptr<const engine::AudioClip> levelUpSound;
    engine::Ref<Spawner> spawner;
    engine::Ref<engine::Text> levelNumber;

    void Awake() override;
    void Start() override;
    void Validate(engine::AuthoringCheck& check) const override;

    float GetLevelDistance() const { return LevelDistance; }
    int GetCurrentLevel() const { return _currentLevel; }
    int GetTerrainNumber() const { return _terrainNumber; }
    int GetSkyNumber() const { return _skyNumber; }

    // A finish line passed the car: the next level begins.
    void LevelFinished();
    // The ride ends: the final score, the best one kept and saved, the result screen.
    void GameOver();
    void DiamondGained();
    void SetOneMoreChanceAvailable(bool available) { _oneMoreChanceIsAvailable = available; }
    bool IsOneMoreChanceAvailable() const { return _oneMoreChanceIsAvailable; }
    void AskForOneMoreChance();
    void OneMoreChanceMissed() { GameOver(); }

    // score x multiplier + bonus x 100, computed wide and held at the largest int.
    static int FinalScore(int score, int multiplier, int bonus);
    struct BestScore {
        int best = 0;
        bool isNewBest = false;
    };
    // Stores the score under "bestScore" only if it beats the stored one (not saved here).
    static BestScore KeepBestScore(int multipliedScore);

  private:
    void SetLevelNumberText();

    int _currentLevel = 1;
    int _terrainNumber = 0;
    int _skyNumber = 0;
    bool _oneMoreChanceIsAvailable = false;
};

}  // namespace beetle

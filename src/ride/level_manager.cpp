#include "ride/level_manager.h"

#include <cstdint>
#include <limits>
#include <string>

#include "platform/core/device.h"
#include "platform/core/shared_instance.h"
#include "platform/core/transform.h"
#include "platform/store/pref_store.h"
#include "platform/tween/tween.h"
#include "popups/one_more_chance_popup.h"
#include "popups/time_is_up_popup.h"
#include "ride/background_manager.h"
#include "ride/counter_pulse.h"
#include "ride/level_word.h"
#include "ride/point_manager.h"
#include "ride/spawner.h"
#include "ride/time_manager.h"
#include "scenes/car_engine_audio.h"
#include "scenes/dynamic_sound_manager.h"

namespace beetle {

engine::Ref<LevelManager>& LevelManager::Instance() {
    return engine::SharedInstance<LevelManager>();
}

void LevelManager::Awake() {
    engine::ClaimInstance(Instance(), *this);
}

void LevelManager::Start() {
    _currentLevel = 1;
    if (!spawner) return;
    spawner->UpdateWayFrequency();
    spawner->SpawnFinishLineForLevel(_currentLevel, LevelDistance);
}

void LevelManager::LevelFinished() {
    if (_currentLevel % LevelsPerTerrain == 0)
        _terrainNumber = (_terrainNumber + 1) % BackgroundManager::TerrainCount;
    ++_currentLevel;
    _skyNumber = (_skyNumber + 1) % BackgroundManager::SkyCount;
    // The spawner and the timer read the new level number.
    if (spawner) spawner->UpdateWayFrequency();
    if (backgroundManager) backgroundManager->SetBackground(_terrainNumber, _skyNumber);
    SetLevelNumberText();
    if (spawner) spawner->SpawnFinishLineForLevel(_currentLevel, LevelDistance);
    if (TimeManager::Instance()) TimeManager::Instance()->LevelFinished();
    if (levelUpSound && DynamicSoundManager::Instance())
        DynamicSoundManager::Instance()->PlaySound(levelUpSound);
}

void LevelManager::SetLevelNumberText() {
    if (!levelNumber) return;
    levelNumber->text = std::string(LevelWord(engine::Application::systemLanguage())) + " " +
                        std::to_string(_currentLevel);
    engine::Transform& label = levelNumber->transform();
    PulseCounter(label);
}

int LevelManager::FinalScore(int score, int multiplier, int bonus) {
    // Wide: a long ride's score times its multiplier can pass what an int holds.
    const std::int64_t wide =
        static_cast<std::int64_t>(score) * multiplier + static_cast<std::int64_t>(bonus) * 100;
    constexpr std::int64_t most = std::numeric_limits<int>::max();
    constexpr std::int64_t least = std::numeric_limits<int>::min();
    return static_cast<int>(wide > most ? most : wide < least ? least : wide);
}

LevelManager::BestScore LevelManager::KeepBestScore(int multipliedScore) {
    const int stored = engine::Prefs::GetInt(BestScoreKey, 0);
    if (multipliedScore <= stored) return {stored, false};
    engine::Prefs::SetInt(BestScoreKey, multipliedScore);
    return {multipliedScore, true};
}

void LevelManager::GameOver() {
    if (CarEngineAudio::Instance()) CarEngineAudio::Instance()->StopEngine();
    const engine::Ref<PointManager>& points = PointManager::Instance();
    const int score = points ? points->GetPoints() : 0;
    const int multiplier = points ? points->GetMultiplier() : 1;
    const int bonus = TimeManager::Instance() ? TimeManager::Instance()->RemainingTimeBonus() : 0;
    const int multipliedScore = FinalScore(score, multiplier, bonus);
    const BestScore best = KeepBestScore(multipliedScore);
    // The ride is over and stands still: the best and the stay times reach the disk now,
    // whatever happens to the program later.
    engine::Prefs::Save();
    if (!timeIsUpPopup) return;
    // The counts stay the point manager's; the result screen only reads them.
    timeIsUpPopup->ShowResult(score, multipliedScore, best.best, multiplier,
                              points ? points->GetMultipliers() : _noDiamonds, best.isNewBest);
}

void LevelManager::DiamondGained() {
    if (timeIsUpPopup) timeIsUpPopup->DiamondGained();
}

void LevelManager::AskForOneMoreChance() {
    if (oneMoreChancePopup) oneMoreChancePopup->Show();
}

}  // namespace beetle

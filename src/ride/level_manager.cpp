/*
 * Carries a ride from level to level and closes it. Each finish line passed leads to
 * LevelFinished, which moves the level number and the scenery indices on first and then has the
 * spawner, the background, the label and the timer follow them. GameOver gathers points,
 * multiplier and time bonus from their managers, folds them into one score, compares it with the
 * stored best and hands everything to the result screen. The other managers are reached through
 * their shared instances, which have to exist by then.
 */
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
#include "scenes/vibration_setting.h"

namespace beetle {

engine::Ref<LevelManager>& LevelManager::Instance() {
    return engine::SharedInstance<LevelManager>();
}

void LevelManager::Awake() {
    engine::ClaimInstance(Instance(), *this);
}

// The methods below use these references and instances without a null test, so a scene that lacks
// one has to be caught here.
void LevelManager::Validate(engine::AuthoringCheck& check) const {
    check.Require(backgroundManager, "backgroundManager");
    check.Require(timeIsUpPopup, "timeIsUpPopup");
    check.Require(oneMoreChancePopup, "oneMoreChancePopup");
    check.Require(levelUpSound, "levelUpSound");
    check.Require(spawner, "spawner");
    check.Require(levelNumber, "levelNumber");
    check.RequireInstance(TimeManager::Instance() != nullptr, "TimeManager");
    check.RequireInstance(PointManager::Instance() != nullptr, "PointManager");
    check.RequireInstance(CarEngineAudio::Instance() != nullptr, "CarEngineAudio");
    check.RequireInstance(DynamicSoundManager::Instance() != nullptr, "DynamicSoundManager");
}

void LevelManager::Start() {
    _currentLevel = 1;
    spawner->UpdateWayFrequency();
    spawner->SpawnFinishLineForLevel(_currentLevel, LevelDistance);
}

void LevelManager::LevelFinished() {
    // Tests the level being left, so it has to run before the increment: leaving level 3 moves
    // terrain 0 to 1, leaving 4 or 5 keeps it, leaving 6 moves it on. The remainder leads from the
    // last terrain back to 0.
    if (_currentLevel % LevelsPerTerrain == 0)
        _terrainNumber = (_terrainNumber + 1) % BackgroundManager::TerrainCount;
    ++_currentLevel;
    _skyNumber = (_skyNumber + 1) % BackgroundManager::SkyCount;
    // The spawner and the timer read the new level number.
    spawner->UpdateWayFrequency();
    backgroundManager->SetBackground(_terrainNumber, _skyNumber);
    SetLevelNumberText();
    spawner->SpawnFinishLineForLevel(_currentLevel, LevelDistance);
    TimeManager::Instance()->LevelFinished();
    DynamicSoundManager::Instance()->PlaySound(levelUpSound);
    Vibrate(engine::HapticCue::LevelUp);
}

// Start does not call this, so within this class the label is first written when level 2 begins.
void LevelManager::SetLevelNumberText() {
    levelNumber->text = std::string(LevelWord(engine::Application::systemLanguage())) + " " +
                        std::to_string(_currentLevel);
    engine::Transform& label = levelNumber->transform();
    PulseCounter(label);
}

// With score 1200, multiplier 6 and bonus 15 this gives 7200 + 1500 = 8700.
int LevelManager::FinalScore(int score, int multiplier, int bonus) {
    // Wide: a long ride's score times its multiplier can pass what an int holds.
    const std::int64_t wide =
        static_cast<std::int64_t>(score) * multiplier + static_cast<std::int64_t>(bonus) * 100;
    constexpr std::int64_t most = std::numeric_limits<int>::max();
    constexpr std::int64_t least = std::numeric_limits<int>::min();
    // Clamped before the cast: 2,000,000 times 2,000 is 4,000,000,000 and comes back as
    // 2,147,483,647 instead of wrapping to another value.
    return static_cast<int>(wide > most ? most : wide < least ? least : wide);
}

// A tie is no new best: with 500 stored, a 500 returns {500, false} and a 501 returns {501, true}.
// With nothing stored the comparison is against 0, so a first ride that scores 0 stores nothing.
LevelManager::BestScore LevelManager::KeepBestScore(int multipliedScore) {
    const int stored = engine::Prefs::GetInt(BestScoreKey, 0);
    if (multipliedScore <= stored) return {stored, false};
    engine::Prefs::SetInt(BestScoreKey, multipliedScore);
    return {multipliedScore, true};
}

void LevelManager::GameOver() {
    CarEngineAudio::Instance()->StopEngine();
    const PointManager& points = *PointManager::Instance();
    // Each figure is read once into a local, so the stored best and the numbers on the result
    // screen come from the same reading.
    const int score = points.GetPoints();
    const int multiplier = points.GetMultiplier();
    const int bonus = TimeManager::Instance()->RemainingTimeBonus();
    const int multipliedScore = FinalScore(score, multiplier, bonus);
    const BestScore best = KeepBestScore(multipliedScore);
    // The ride is over and stands still: the best and the stay times reach the disk at this
    // frame's end, with the games played the result screen counts, before the screen is shown.
    engine::Prefs::Save();
    // The counts stay the point manager's; the result screen only reads them.
    timeIsUpPopup->SetTimeBonus(bonus);
    timeIsUpPopup->ShowResult(score, multipliedScore, best.best, multiplier,
                              points.GetMultipliers(), best.isNewBest);
}

void LevelManager::DiamondGained() {
    timeIsUpPopup->DiamondGained();
}

void LevelManager::AskForOneMoreChance() {
    oneMoreChancePopup->Show();
}

}  // namespace beetle

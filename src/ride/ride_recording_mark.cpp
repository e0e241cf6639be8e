#include "ride/ride_recording_mark.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/replay/ride_recorder.h"
#include "platform/store/pref_store.h"
#include "popups/time_is_up_popup.h"
#include "ride/game_statistics.h"
#include "ride/level_manager.h"
#include "scenes/age_verifier.h"

namespace beetle {

std::vector<engine::RidePref> RideRecordingMark::RidePrefs() {
    using Kind = engine::RidePref::Kind;
    std::vector<engine::RidePref> prefs;
    const auto add = [&prefs](std::string key, Kind kind) {
        if (!engine::Prefs::HasKey(key)) return;
        engine::RidePref p;
        p.kind = kind;
        if (kind == Kind::Float) p.floatValue = engine::Prefs::GetFloat(key);
        if (kind == Kind::Int) p.intValue = engine::Prefs::GetInt(key);
        p.key = std::move(key);
        prefs.push_back(std::move(p));
    };
    // The lanes' stay times weigh the spawner's lanes; the tutorial shows on a first ride;
    // the best and the finish count shape the result screen; the age the ads it may offer.
    for (int way = 0; way < GameStatistics::WayCount; ++way)
        add(GameStatistics::GetWayStayTimePrefKey(way), Kind::Float);
    add("tutorialShown", Kind::Int);
    add(LevelManager::BestScoreKey, Kind::Int);
    add(TimeIsUpPopup::GameFinishCountKey, Kind::Int);
    add(std::string(AgeVerifier::UserAgeKey), Kind::Int);
    return prefs;
}

void RideRecordingMark::Validate(engine::AuthoringCheck& check) const {
    check.RequireInstance(LevelManager::Instance() != nullptr, "LevelManager");
}

void RideRecordingMark::Awake() {
    engine::RideRecorder::Of(engine::Engine::Current()).Begin({RulesVersion, RidePrefs()});
}

void RideRecordingMark::OnDestroy() {
    // The first object of the scene goes first: the result screen is still there to ask.
    const std::int64_t score = LevelManager::Instance()->timeIsUpPopup->multipliedScore();
    engine::RideRecorder::Of(engine::Engine::Current()).End(score);
}

}  // namespace beetle

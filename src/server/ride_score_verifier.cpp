#include "server/ride_score_verifier.h"

#include <string>

#include "content/game_scenes.h"
#include "platform/core/engine.h"
#include "platform/replay/ride_player.h"
#include "platform/replay/ride_reader.h"
#include "platform/replay/ride_recorder.h"
#include "ride/ride_final_state.h"
#include "ride/ride_recording_mark.h"
#include "scenes/scene_names.h"

namespace server {
namespace {

Verdict Refuse(std::string reason, std::string detail) {
    return {false, 0, std::move(reason), std::move(detail)};
}

// The sum of the frames' deltas, read from a file CheckRide has passed.
double WallSeconds(std::string_view recording) {
    engine::RideReader reader(recording);
    engine::RideFrame frame;
    double seconds = 0;
    while (reader.Next(frame))
        seconds += frame.delta;
    return seconds;
}

}  // namespace

RideRules GameRideRules() {
    return {beetle::RideRecordingMark::RulesVersion, 200000};
}

Verdict RideScoreVerifier::Verify(std::string_view recording, const RideBounds& bounds) {
    // The whole file first: a refusal costs no engine.
    const engine::RideCheck check = engine::CheckRide(recording);
    if (!check.header) return Refuse("unreadable", check.error);
    if (check.header->rulesVersion != rules_.rulesVersion) {
        return Refuse("rules_version",
                      "the ride was played by rules " + std::to_string(check.header->rulesVersion) +
                          ", this server plays " + std::to_string(rules_.rulesVersion));
    }
    if (check.header->frames > rules_.maxFrames) {
        return Refuse("too_long", "the ride has " + std::to_string(check.header->frames) +
                                      " frames, more than " + std::to_string(rules_.maxFrames));
    }
    if (bounds.atMostSeconds) {
        const double took = WallSeconds(recording);
        if (took > *bounds.atMostSeconds) {
            return Refuse("too_fast", "the ride took " + std::to_string(took) +
                                          " s, but the last one was accepted " +
                                          std::to_string(*bounds.atMostSeconds) + " s ago");
        }
    }

    // The stand-ins as the recording's own replay has them (beetle --verify): a headless run's.
    engine::EngineSetup setup;
    setup.device.platform = "headless";
    engine::Engine e(std::move(setup));
    e.log().echo = false;
    // The replayed ride is recorded as it plays: the score it ends with is the one it earned.
    engine::RideRecorder& again = engine::RideRecorder::Of(e);
    engine::RidePlayer player(e, recording);
    if (!player.error().empty()) return Refuse("unreadable", player.error());
    engine::PrepareForRide(e, player.header());
    beetle::RegisterGameScenes(e);
    e.LoadScene(beetle::MainSceneName);
    while (again.lastFile().empty() && player.Step()) {
    }
    if (!player.error().empty()) return Refuse("unreadable", player.error());
    // The recording stops at its last whole frame before the ride scene goes, the result
    // screen still up: the score is the one it states then, as beetle --verify reads it (or
    // the replay's own ride's, should it have ended sooner).
    std::int64_t earned = beetle::ReadRideFinalState(e, player.framesPlayed()).score;
    if (!again.lastFile().empty()) {
        const engine::RideCheck replayed = engine::CheckRide(again.lastFile());
        if (replayed.header) earned = replayed.header->finalScore;
    }
    if (earned == 0 && again.lastFile().empty()) {
        return Refuse("not_finished", "the ride did not reach its result screen in " +
                                          std::to_string(player.framesPlayed()) + " frames");
    }
    if (earned != check.header->finalScore) {
        return Refuse("tampered", "the ride states " + std::to_string(check.header->finalScore) +
                                      " but plays to " + std::to_string(earned));
    }
    return {true, earned, "", ""};
}

}  // namespace server

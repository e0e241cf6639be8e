#include "server/ride_score_verifier.h"

#include <string>

#include "content/ride_playback.h"
#include "platform/core/engine.h"
#include "platform/replay/ride_reader.h"
#include "platform/sdk/sdk_hub.h"
#include "ride/ride_recording_mark.h"

namespace server {
namespace {

Verdict Refuse(std::string reason, std::string detail) {
    return {false, 0, std::move(reason), std::move(detail), std::nullopt};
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

    // The score it earned is the one the replay comes to, as beetle --verify reads it.
    // The replay's own ad network grants the rewards the ride took, each stamped with the
    // frames its recorder had then; the double-the-score unit's is the doubling.
    std::optional<std::uint64_t> doubledAt;
    const beetle::RecordingPlay play =
        beetle::PlayRecording(recording, [&doubledAt](engine::Engine& e) {
            if (doubledAt) return;
            engine::sdk::SdkHub& sdk = e.sdk();
            const std::string& unit = sdk.account().androidAdUnits.doubleTheScore;
            for (const auto& grant : sdk.ads().grants())
                if (grant.unitId == unit && grant.token) doubledAt = grant.token->frames;
        });
    if (!play.error.empty()) return Refuse("unreadable", play.error);
    const std::int64_t earned = play.state.score;
    if (earned == 0) {
        return Refuse("not_finished", "the ride did not reach its result screen in " +
                                          std::to_string(play.state.frames) + " frames");
    }
    if (earned != check.header->finalScore) {
        return Refuse("tampered", "the ride states " + std::to_string(check.header->finalScore) +
                                      " but plays to " + std::to_string(earned));
    }
    return {true, earned, "", "", doubledAt};
}

}  // namespace server

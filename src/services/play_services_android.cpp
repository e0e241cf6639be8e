/*
 * Sends each request to the platform's game services and turns the answers into OnScoresLoaded
 * events. LoadScores chains two queries and then asks for the profiles of each result, so a load
 * that runs through ends in two events. The callbacks hold an engine reference and test it before
 * use, because this object can be destroyed while a request is pending.
 */
#include "services/play_services_android.h"

#include <cstdint>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/ref.h"
#include "platform/sdk/game_services.h"
#include "platform/sdk/sdk_hub.h"

namespace beetle {

namespace sdk = engine::sdk;

namespace {

// Shared by both queries so that they rank the same collection over the same span; ranks from
// different ones could not be merged into one list.
sdk::ScoreQuery PublicAllTime(const std::string& board, sdk::LeaderboardStart start, int rows) {
    return {board, start, rows, sdk::LeaderboardCollection::Public,
            sdk::LeaderboardTimeSpan::AllTime};
}

}  // namespace

std::string PlayServicesAndroid::LeaderboardId() {
    return engine::Engine::Current().sdk().account().leaderboardId;
}

void PlayServicesAndroid::Initialize() {
    // The client reports a failed start as its error's text; nothing after it can work then.
    if (const auto error = sdk::GameServices::Initialize(sdk::ClientConfiguration{})) {
        engine::Log::Warning("error when initializing play services android: " + *error);
        return;
    }
    sdk::GameServices::SetDebugLog(true);
    sdk::GameServices::Activate();
    sdk::GameServices::Authenticate([](bool success, const std::string& error) {
        if (!success) engine::Log::Warning("play games android auth error: " + error);
    });
}

void PlayServicesAndroid::ReportScore(int score) {
    sdk::GameServices::ReportScore(static_cast<std::int64_t>(score), LeaderboardId(), [](bool) {});
}

void PlayServicesAndroid::LoadScores() {
    engine::Log::Info("loading android scores");
    const std::string board = LeaderboardId();
    const engine::Ref<PlayServicesAndroid> self(*this);
    sdk::GameServices::LoadScores(
        PublicAllTime(board, sdk::LeaderboardStart::TopScores, TopRowCount),
        [self, board](const sdk::ScoreData& top) {
            if (!self) return;
            // Asked from inside the first answer, with the top scores copied along because top is
            // just a reference parameter. A signed-in player ranked 2 comes back in both results,
            // so whoever listens must cope with a repeated rank.
            sdk::GameServices::LoadScores(
                PublicAllTime(board, sdk::LeaderboardStart::PlayerCentered, PlayerCenteredRowCount),
                [self, topScores = top.scores](const sdk::ScoreData& around) {
                    if (!self) return;
                    self->LoadUserProfiles(topScores);
                    self->LoadUserProfiles(around.scores);
                });
        });
}

void PlayServicesAndroid::LoadUserProfiles(const Scores& scores) {
    std::vector<std::string> ids;
    ids.reserve(scores.size());
    for (const sdk::ScoreEntry& entry : scores)
        ids.push_back(entry.userId);
    const engine::Ref<PlayServicesAndroid> self(*this);
    // The scores travel with the callback so that profiles and entries are raised as one pair.
    sdk::GameServices::LoadUsers(ids, [self, scores](const Profiles& profiles) {
        if (self) self->OnScoresLoaded.Invoke(profiles, scores);
    });
}

}  // namespace beetle

// The game-services SDK as game code calls it: initialise, debug log, activate, sign the
// local player in, report and query scores, load player profiles. Reaches the current
// engine's stand-in; every answer comes once, on the frame loop's thread, in a later frame.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdk/game_services_backend.h"
#include "platform/sdk/score_types.h"

namespace engine::sdk {

struct GameServices {
    // The error's text when the client cannot start, else nothing.
    static std::optional<std::string> Initialize(const ClientConfiguration& configuration = {});
    static void SetDebugLog(bool on);
    static void Activate();
    static void Authenticate(GameServicesBackend::SignInAnswer answer);
    static bool IsAuthenticated();
    // The signed-in player; an empty profile while nobody is signed in.
    static UserProfile LocalUser();
    static void ReportScore(std::int64_t score, std::string_view leaderboardId,
                            GameServicesBackend::ReportAnswer answer);
    static void LoadScores(const ScoreQuery& query, GameServicesBackend::ScoresAnswer answer);
    static void LoadUsers(const std::vector<std::string>& userIds,
                          GameServicesBackend::UsersAnswer answer);
    // The stand-in itself: settings and the table, for tests.
    static GameServicesBackend& Backend();
    // The implementation in use: the stand-in, or the game server's client when one is set.
    static GameServicesProvider& Provider();
};

}  // namespace engine::sdk

// How the stand-in game services behave: a struct the game, a test or the command line sets.
// The defaults sign the player in, answer queries on the next frame and hand out pictures
// half a second after they are first asked for.
#pragma once

#include <string>
#include <vector>

#include "platform/sdk/leaderboard_keeper.h"
#include "platform/sdk/leaderboard_table.h"
#include "platform/sdk/rival_players.h"

namespace engine::sdk {

struct GameServicesSettings {
    bool initializeFails = false;
    bool signInSucceeds = true;
    std::string signInError = "The player cancelled the sign-in.";
    double signInDelaySeconds = 0.5;
    double answerDelaySeconds = 0;  // score reports, score queries, user loads
    double pictureDelaySeconds = 0.5;
    std::string playerId = "local-player";
    std::string playerName = "You";
    // The table a fresh leaderboard starts with (none is kept in the data folder yet).
    std::vector<LeaderboardRow> rivals = RivalPlayers();
    // Set: the table lives there (the page's storage) rather than in the data folder.
    LeaderboardKeeper keeper;
};

}  // namespace engine::sdk

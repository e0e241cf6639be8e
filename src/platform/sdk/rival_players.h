// The rivals a fresh stand-in leaderboard starts with, so the list is never empty on a first
// run: made-up names and scores across the range a ride reaches. Data only.
#pragma once

#include <vector>

#include "platform/sdk/leaderboard_table.h"

namespace engine::sdk {

std::vector<LeaderboardRow> RivalPlayers();

}  // namespace engine::sdk

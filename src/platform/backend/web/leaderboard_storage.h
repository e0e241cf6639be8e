// Keeps the stand-in leaderboard in the page's storage, beside the preferences: its text under
// one key, so that the player's own score is there on the next visit. It reads no rows.
#pragma once

#include <memory>

#include "platform/backend/web/storage_area.h"
#include "platform/sdk/leaderboard_keeper.h"

namespace engine {

inline constexpr const char* LeaderboardKey = "beetle.leaderboard";

sdk::LeaderboardKeeper StorageLeaderboardKeeper(std::shared_ptr<StorageArea> area);

}  // namespace engine

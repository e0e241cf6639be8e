/*
 * Makes a leaderboard's read and write calls over one storage key; both share ownership of the
 * area, which therefore lives as long as either.
 */
#include "platform/backend/web/leaderboard_storage.h"

#include <string>

namespace engine {

sdk::LeaderboardKeeper StorageLeaderboardKeeper(std::shared_ptr<StorageArea> area) {
    return {[area] {
                StorageRead read = area->Read(LeaderboardKey);
                return sdk::KeptLeaderboard{std::move(read.text), std::move(read.refused)};
            },
            [area](std::string_view text) { return area->Write(LeaderboardKey, text); }};
}

}  // namespace engine

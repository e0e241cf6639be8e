// The stand-in leaderboard kept in the data folder as leaderboard.json: written to a
// temporary file, forced to disk and renamed over the old one, so a kill leaves the old or
// the new table. A damaged file is refused whole. Knows nothing of ranks or answers.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdk/leaderboard_table.h"

namespace engine::sdk {

inline constexpr const char* LeaderboardFileName = "leaderboard.json";

std::string EncodeLeaderboard(const std::vector<LeaderboardRow>& rows);

struct LeaderboardLoad {
    enum class Status { Ok, Missing, Broken } status = Status::Missing;
    std::vector<LeaderboardRow> rows;
    std::string problem;  // why it was refused, for the log
};

LeaderboardLoad DecodeLeaderboard(std::string_view text);
LeaderboardLoad LoadLeaderboard(const std::filesystem::path& folder);
// Creates the folder when needed. Empty on success, else what went wrong.
std::string SaveLeaderboard(const std::filesystem::path& folder,
                            const std::vector<LeaderboardRow>& rows);

}  // namespace engine::sdk

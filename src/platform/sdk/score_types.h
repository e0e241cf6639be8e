// The game-services records of a leaderboard: a score query and its answer, score entries
// and the players' profiles. Plain values; a profile's picture is fetched on first read.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/pixmap.h"

namespace engine::sdk {

enum class LeaderboardStart { TopScores, PlayerCentered };
enum class LeaderboardCollection { Public, Social };
enum class LeaderboardTimeSpan { Daily, Weekly, AllTime };

struct ScoreQuery {
    std::string leaderboardId;
    LeaderboardStart start = LeaderboardStart::TopScores;
    int rowCount = 25;
    LeaderboardCollection collection = LeaderboardCollection::Public;
    LeaderboardTimeSpan timeSpan = LeaderboardTimeSpan::AllTime;
};

struct ScoreEntry {
    std::string userId;
    std::int64_t value = 0;
    std::int32_t rank = 0;  // 1 is the best; equal values share a rank
    bool operator==(const ScoreEntry&) const = default;
};

struct ScoreData {
    bool valid = false;  // false: not signed in, or no such leaderboard
    std::string leaderboardId;
    std::vector<ScoreEntry> scores;
    std::optional<ScoreEntry> playerScore;  // the signed-in player's, if on the board
    int totalScores = 0;
};

struct UserProfile {
    std::string id;
    std::string userName;

    // Absent until downloaded; the first read starts the download. Some players have none.
    std::shared_ptr<const Pixmap> image() const;
};

}  // namespace engine::sdk

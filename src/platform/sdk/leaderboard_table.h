// One leaderboard's rows, best first, and the two ways of reading it: the top rows, and the
// rows around a player. Equal values share a rank; who reached a value first stands first.
// Pure logic: no files, no answers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdk/score_types.h"

namespace engine::sdk {

struct LeaderboardRow {
    std::string playerId;
    std::string name;
    std::int64_t value = 0;
    std::uint64_t order = 0;  // when the value was reached: lower came first
    bool hasPicture = true;
    bool operator==(const LeaderboardRow&) const = default;
};

class LeaderboardTable {
  public:
    explicit LeaderboardTable(std::vector<LeaderboardRow> rows = {});

    // Keeps each player's best: true when this value became it (a new row or a higher value).
    bool Report(std::string_view playerId, std::string_view name, std::int64_t value);

    std::vector<ScoreEntry> Top(int count) const;
    // `count` rows with the player as near the middle as the table allows (the upper middle
    // for an even count); the top rows when the player has no score yet.
    std::vector<ScoreEntry> AroundPlayer(std::string_view playerId, int count) const;
    std::optional<ScoreEntry> EntryOf(std::string_view playerId) const;
    const LeaderboardRow* Find(std::string_view playerId) const;
    const std::vector<LeaderboardRow>& rows() const { return rows_; }

  private:
    void Sort();
    std::int32_t RankAt(std::size_t index) const;
    std::vector<ScoreEntry> Slice(std::size_t begin, std::size_t count) const;

    std::vector<LeaderboardRow> rows_;
    std::uint64_t nextOrder_ = 1;
};

}  // namespace engine::sdk

/*
 * Keeps one row per reported player in rows_, sorted by value and then by the order in which
 * values were reached. Report is the only change after construction and sorts again before
 * returning, so the reading methods can rely on the sort. Ranks are not stored but worked out from
 * the sorted rows on each read.
 */
#include "platform/sdk/leaderboard_table.h"

#include <algorithm>

#include "platform/core/stable_sort.h"

namespace engine::sdk {

// Continues numbering after the highest order given: rows with orders 3 and 7 make the next one 8,
// so a new value loses ties against those rows.
LeaderboardTable::LeaderboardTable(std::vector<LeaderboardRow> rows) : rows_(std::move(rows)) {
    for (const auto& r : rows_)
        nextOrder_ = std::max(nextOrder_, r.order + 1);
    Sort();
}

void LeaderboardTable::Sort() {
    StableSort(rows_, [](const auto& a, const auto& b) {
        return a.value != b.value ? a.value > b.value : a.order < b.order;
    });
}

bool LeaderboardTable::Report(std::string_view playerId, std::string_view name,
                              std::int64_t value) {
    auto it = std::find_if(rows_.begin(), rows_.end(),
                           [playerId](const auto& r) { return r.playerId == playerId; });
    if (it == rows_.end()) {
        rows_.push_back({std::string(playerId), std::string(name), value, nextOrder_++, true});
    } else {
        // An equal value changes nothing, not even the name, so the player keeps the earlier place
        // in a tie.
        if (value <= it->value) return false;
        it->value = value;
        it->name = std::string(name);
        it->order = nextOrder_++;
    }
    Sort();
    return true;
}

// Walks back to the first row of the same value: values 90, 80, 80, 70 get ranks 1, 2, 2, 4. The
// index must be within rows_.
std::int32_t LeaderboardTable::RankAt(std::size_t index) const {
    std::size_t first = index;
    while (first > 0 && rows_[first - 1].value == rows_[index].value)
        --first;
    return static_cast<std::int32_t>(first + 1);
}

std::vector<ScoreEntry> LeaderboardTable::Slice(std::size_t begin, std::size_t count) const {
    std::vector<ScoreEntry> out;
    for (std::size_t i = begin; i < rows_.size() && i < begin + count; ++i)
        out.push_back({rows_[i].playerId, rows_[i].value, RankAt(i)});
    return out;
}

std::vector<ScoreEntry> LeaderboardTable::Top(int count) const {
    return count > 0 ? Slice(0, static_cast<std::size_t>(count)) : std::vector<ScoreEntry>{};
}

std::vector<ScoreEntry> LeaderboardTable::AroundPlayer(std::string_view playerId, int count) const {
    if (count <= 0) return {};
    const auto it = std::find_if(rows_.begin(), rows_.end(),
                                 [playerId](const auto& r) { return r.playerId == playerId; });
    if (it == rows_.end()) return Top(count);
    const auto wanted = static_cast<std::size_t>(count);
    if (rows_.size() <= wanted) return Slice(0, wanted);
    const auto at = static_cast<std::size_t>(it - rows_.begin());
    const std::size_t above = (wanted - 1) / 2;
    // With 10 rows and 5 wanted, the player at index 1 gives begin 0 and at index 9 gives min(7,
    // 5) = 5, so the slice stays full at both ends. The subtraction cannot wrap, as smaller tables
    // returned above.
    const std::size_t begin = std::min(at > above ? at - above : 0, rows_.size() - wanted);
    return Slice(begin, wanted);
}

std::optional<ScoreEntry> LeaderboardTable::EntryOf(std::string_view playerId) const {
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].playerId == playerId)
            return ScoreEntry{rows_[i].playerId, rows_[i].value, RankAt(i)};
    return std::nullopt;
}

const LeaderboardRow* LeaderboardTable::Find(std::string_view playerId) const {
    for (const auto& r : rows_)
        if (r.playerId == playerId) return &r;
    return nullptr;
}

}  // namespace engine::sdk

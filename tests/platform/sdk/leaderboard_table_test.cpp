// The leaderboard's two readings: the top rows and the rows around a player, centred where
// the table allows it (near its top and bottom the window slides), all rows when there are
// fewer than asked; equal values share a rank; a report keeps each player's best.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdk/leaderboard_table.h"
#include "platform/sdk/rival_players.h"

namespace {

using engine::sdk::LeaderboardRow;
using engine::sdk::LeaderboardTable;
using engine::sdk::ScoreEntry;

// n players "p1".."pn" with falling values, p1 the best.
LeaderboardTable Players(int n) {
    std::vector<LeaderboardRow> rows;
    for (int i = 1; i <= n; ++i)
        rows.push_back({"p" + std::to_string(i), "Player " + std::to_string(i), 10000 - i * 10,
                        static_cast<std::uint64_t>(i), true});
    return LeaderboardTable(std::move(rows));
}

std::vector<int> Ranks(const std::vector<ScoreEntry>& entries) {
    std::vector<int> ranks;
    for (const auto& e : entries)
        ranks.push_back(e.rank);
    return ranks;
}

std::vector<int> Range(int first, int last) {
    std::vector<int> r;
    for (int i = first; i <= last; ++i)
        r.push_back(i);
    return r;
}

TEST(LeaderboardTable, TheTopRowsAreTheBestInRankOrder) {
    const LeaderboardTable t(engine::sdk::RivalPlayers());
    const auto top = t.Top(3);
    EXPECT_EQ(Ranks(top), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(top[0].userId, "rival-01");
    EXPECT_GT(top[0].value, top[1].value);
    EXPECT_EQ(t.Top(100).size(), t.rows().size());
    EXPECT_TRUE(t.Top(0).empty());
}

TEST(LeaderboardTable, ThePlayerCentredRowsSlideAtTheEndsOfTheTable) {
    struct Case {
        int players;
        int playerRank;
        std::vector<int> ranks;
    };
    const Case cases[] = {
        {20, 1, Range(1, 11)},  // at the top
        {20, 5, Range(1, 11)},  // near it: the overlap with the top three
        {20, 6, Range(1, 11)},  // exactly centred on the first window
        {20, 7, Range(2, 12)},  // five above, five below
        {20, 11, Range(6, 16)},  {20, 15, Range(10, 20)},  // near the bottom
        {20, 20, Range(10, 20)},                           // at it
        {11, 8, Range(1, 11)},                             // exactly as many as asked
        {7, 4, Range(1, 7)},                               // fewer than eleven: all of them
        {1, 1, Range(1, 1)},
    };
    for (const Case& c : cases) {
        const LeaderboardTable t = Players(c.players);
        const std::string id = "p" + std::to_string(c.playerRank);
        const auto around = t.AroundPlayer(id, 11);
        EXPECT_EQ(Ranks(around), c.ranks)
            << c.players << " players, player ranked " << c.playerRank;
        EXPECT_NE(std::find_if(around.begin(), around.end(),
                               [&](const ScoreEntry& e) { return e.userId == id; }),
                  around.end());
    }
}

TEST(LeaderboardTable, APlayerWithoutAScoreGetsTheTopRows) {
    const LeaderboardTable t = Players(20);
    EXPECT_EQ(Ranks(t.AroundPlayer("nobody", 11)), Range(1, 11));
    EXPECT_FALSE(t.EntryOf("nobody"));
}

TEST(LeaderboardTable, AnEvenCountPutsThePlayerInTheUpperMiddle) {
    const LeaderboardTable t = Players(20);
    EXPECT_EQ(Ranks(t.AroundPlayer("p10", 4)), Range(9, 12));
}

TEST(LeaderboardTable, EqualValuesShareARankAndWhoReachedItFirstStandsFirst) {
    LeaderboardTable t({{"a", "A", 500, 1, true}, {"b", "B", 400, 2, true}});
    EXPECT_TRUE(t.Report("c", "C", 400));
    EXPECT_TRUE(t.Report("d", "D", 300));
    const auto all = t.Top(10);
    EXPECT_EQ(Ranks(all), (std::vector<int>{1, 2, 2, 4}));
    EXPECT_EQ(all[1].userId, "b");
    EXPECT_EQ(all[2].userId, "c");
    EXPECT_EQ(t.EntryOf("c")->rank, 2);
}

TEST(LeaderboardTable, AReportKeepsThePlayersBest) {
    LeaderboardTable t = Players(5);  // values 9990 .. 9950
    EXPECT_TRUE(t.Report("me", "Me", 9955));
    EXPECT_EQ(t.EntryOf("me")->rank, 5);
    EXPECT_FALSE(t.Report("me", "Me", 100));
    EXPECT_FALSE(t.Report("me", "Me", 9955));
    EXPECT_EQ(t.EntryOf("me")->value, 9955);
    EXPECT_TRUE(t.Report("me", "Me", 20000));
    EXPECT_EQ(*t.EntryOf("me"), (ScoreEntry{"me", 20000, 1}));
    EXPECT_EQ(t.rows().size(), 6u);
}

TEST(LeaderboardTable, ALaterReportOfAnEqualValueStandsBehind) {
    LeaderboardTable t({{"a", "A", 100, 5, true}});
    EXPECT_TRUE(t.Report("b", "B", 100));
    EXPECT_EQ(t.Top(2)[1].userId, "b");
    EXPECT_EQ(t.Top(2)[1].rank, 1);
}

}  // namespace

// The store's board, the same for every store: the best only moves up, ties go to who reached
// the score first, ranks and the window around a player at the top, middle and bottom, the
// rate limit's window. Each store is made fresh by its maker (SQLite in a temporary file).
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/store/temp_folder.h"
#include "server/sqlite_store.h"

namespace {

using namespace server;

struct StoreMaker {
    const char* name;
    std::function<std::unique_ptr<Store>(const testing_support::TempFolder&)> make;
};

const StoreMaker Makers[] = {
    {"sqlite",
     [](const testing_support::TempFolder& folder) -> std::unique_ptr<Store> {
         std::string error;
         auto store = SqliteStore::Open((folder / "board.sqlite").string(), error);
         EXPECT_TRUE(store) << error;
         return store;
     }},
};

class StoreTest : public testing::TestWithParam<StoreMaker> {
  protected:
    void SetUp() override { store = GetParam().make(folder); }

    std::string Add(int n) {
        char id[17];
        std::snprintf(id, sizeof id, "%016x", n);
        EXPECT_EQ(store->AddPlayer({id, "P" + std::to_string(n)}, "hash" + std::to_string(n)),
                  StoreStatus::Ok);
        return id;
    }
    ScoreOutcome Score(const std::string& id, std::int64_t score) {
        StoreStatus status = StoreStatus::Ok;
        const auto outcome = store->AddScore(id, score, "ride", ++now, status);
        EXPECT_EQ(status, StoreStatus::Ok);
        return outcome.value_or(ScoreOutcome{});
    }
    static std::vector<std::string> Ids(const std::vector<BoardEntry>& entries) {
        std::vector<std::string> ids;
        for (const auto& e : entries)
            ids.push_back(e.id);
        return ids;
    }

    testing_support::TempFolder folder;
    std::unique_ptr<Store> store;
    std::int64_t now = 1000;
};

TEST_P(StoreTest, PlayersAreFoundByTokenHashAndRenamed) {
    const std::string a = Add(1);
    EXPECT_EQ(store->AddPlayer({a, "again"}, "other"), StoreStatus::Conflict);
    EXPECT_EQ(store->AddPlayer({"0000000000000099", "x"}, "hash1"), StoreStatus::Conflict);
    StoreStatus status = StoreStatus::Ok;
    EXPECT_EQ(store->PlayerByTokenHash("hash1", status)->id, a);
    EXPECT_FALSE(store->PlayerByTokenHash("nope", status));
    EXPECT_EQ(status, StoreStatus::NotFound);
    EXPECT_EQ(store->SetName(a, "Ada"), StoreStatus::Ok);
    EXPECT_EQ(store->SetName("0000000000000099", "Ada"), StoreStatus::NotFound);
    const auto standing = store->Standing(a, status);
    ASSERT_TRUE(standing);
    EXPECT_EQ(standing->player.name, "Ada");
    EXPECT_FALSE(standing->best);
}

TEST_P(StoreTest, TheBestOnlyRisesAndTiesGoToWhoReachedItFirst) {
    const std::string a = Add(1), b = Add(2), c = Add(3);
    StoreStatus status = StoreStatus::Ok;
    EXPECT_FALSE(store->LastScoreMs(a, status));
    EXPECT_EQ(status, StoreStatus::Ok);
    EXPECT_EQ(Score(b, 500).rank, 1);
    EXPECT_EQ(Score(a, 500).rank, 2);  // the same score, later
    EXPECT_EQ(Score(c, 400).rank, 3);
    const ScoreOutcome lower = Score(b, 100);  // a worse ride keeps the best and its place
    EXPECT_EQ(lower.best, 500);
    EXPECT_EQ(lower.rank, 1);
    EXPECT_EQ(Score(a, 500).rank, 2);  // reaching the same again does not jump the queue
    EXPECT_EQ(Score(c, 501).rank, 1);
    EXPECT_EQ(store->LastScoreMs(b, status), 1004);  // its worse ride counts as the last
    EXPECT_EQ(store->LastScoreMs(c, status), now);
    const auto top = store->Top(10, status);
    EXPECT_EQ(Ids(top), (std::vector<std::string>{c, b, a}));
    EXPECT_EQ(top[0].score, 501);
    EXPECT_EQ(top[2].rank, 3);
    EXPECT_EQ(Ids(store->Top(2, status)), (std::vector<std::string>{c, b}));
    EXPECT_EQ(store->Standing(a, status)->best->rank, 3);
}

TEST_P(StoreTest, AroundAPlayerIsAWindowOfTheBoard) {
    std::vector<std::string> ids;  // ids[i] at rank i + 1
    for (int i = 0; i < 9; ++i) {
        ids.push_back(Add(i));
        Score(ids.back(), 1000 - i * 10);
    }
    const std::string none = Add(100);
    auto around = [&](int rank, int count) {
        StoreStatus status = StoreStatus::Ok;
        const auto entries = store->Around(ids[rank - 1], count, status);
        EXPECT_EQ(status, StoreStatus::Ok);
        std::vector<std::int64_t> ranks;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            ranks.push_back(entries[i].rank);
            EXPECT_EQ(entries[i].id, ids[entries[i].rank - 1]);
        }
        return ranks;
    };
    using R = std::vector<std::int64_t>;
    EXPECT_EQ(around(5, 5), (R{3, 4, 5, 6, 7}));
    EXPECT_EQ(around(5, 4), (R{4, 5, 6, 7}));
    EXPECT_EQ(around(1, 5), (R{1, 2, 3, 4, 5}));  // the top: all below
    EXPECT_EQ(around(9, 5), (R{5, 6, 7, 8, 9}));  // the bottom: all above
    EXPECT_EQ(around(2, 5), (R{1, 2, 3, 4, 5}));
    EXPECT_EQ(around(5, 1), (R{5}));
    EXPECT_EQ(around(5, 100), (R{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    StoreStatus status = StoreStatus::Ok;
    EXPECT_TRUE(store->Around(none, 5, status).empty());
    EXPECT_EQ(status, StoreStatus::Ok);
    EXPECT_TRUE(store->Around("00000000000000ff", 5, status).empty());
    EXPECT_EQ(status, StoreStatus::NotFound);
}

TEST_P(StoreTest, SubmissionsAreCountedInTheirWindow) {
    const std::string a = Add(1), b = Add(2);
    StoreStatus status = StoreStatus::Ok;
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(store->TakeSubmission(a, 1000 + i, 60000, 6, status));
    EXPECT_FALSE(store->TakeSubmission(a, 2000, 60000, 6, status));
    EXPECT_EQ(status, StoreStatus::Ok);
    EXPECT_TRUE(store->TakeSubmission(b, 2000, 60000, 6, status));  // each player their own
    EXPECT_FALSE(store->TakeSubmission(a, 60999, 60000, 6, status));
    EXPECT_TRUE(store->TakeSubmission(a, 61000, 60000, 6, status));  // the first has left
    EXPECT_FALSE(store->TakeSubmission(a, 61000, 60000, 6, status));
}

TEST_P(StoreTest, ScoresAndNamesOutliveTheStore) {
    const std::string a = Add(1);
    Score(a, 700);
    EXPECT_EQ(store->SetName(a, "Kept"), StoreStatus::Ok);
    store.reset();
    store = GetParam().make(folder);
    StoreStatus status = StoreStatus::Ok;
    const auto standing = store->Standing(a, status);
    ASSERT_TRUE(standing);
    EXPECT_EQ(standing->player.name, "Kept");
    ASSERT_TRUE(standing->best);
    EXPECT_EQ(standing->best->score, 700);
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreTest, testing::ValuesIn(Makers),
                         [](const testing::TestParamInfo<StoreMaker>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace

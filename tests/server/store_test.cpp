// The store's board, the same for every store: the best only moves up, ties go to who reached
// the score first, ranks and the window around a player at the top, middle and bottom, the
// rate limit's window, what outlives a crash, a board made in bulk, the bounded history (rides
// and crash reports). Each store is made fresh by its maker (SQLite in a temporary file, Redis a
// redis-server of the test's own), which also reads what it keeps behind the interface.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <memory>

#include "platform/store/temp_folder.h"
#include "server/redis_process.h"
#include "server/redis_store.h"
#include "server/sqlite_store.h"

namespace {

using namespace server;
using testing_support::RedisProcess;

// Where a store keeps its board: a folder, and for Redis the redis-server it started there.
struct StoreHome {
    testing_support::TempFolder folder;
    std::unique_ptr<RedisProcess> redis;
};

// What a store keeps of a player's rides (the list and the hashes a resend is told by) and of
// the crash reports (their texts, oldest first), read behind its back.
struct Kept {
    long long rides = 0;
    long long rideHashes = 0;
    std::vector<std::string> crashReports;
};

// Every row of a query's first column as text, from the store's SQLite file.
std::vector<std::string> SqliteColumn(StoreHome& home, const char* sql, const std::string& id) {
    std::vector<std::string> out;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2((home.folder / "board.sqlite").string().c_str(), &db, SQLITE_OPEN_READONLY,
                        nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(s, 1, id.data(), static_cast<int>(id.size()), SQLITE_TRANSIENT);
            while (sqlite3_step(s) == SQLITE_ROW) {
                const auto* text = sqlite3_column_text(s, 0);
                out.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
            }
        }
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return out;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    for (std::size_t end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(text.substr(at, end - at));
    return lines;
}

struct StoreMaker {
    const char* name;
    std::function<std::unique_ptr<Store>(StoreHome&, StoreBounds)> make;
    // What a crash of the machine does to what is behind the store (nothing for a file).
    std::function<void(StoreHome&)> crash;
    std::function<Kept(StoreHome&, const std::string& id)> kept;
};

const StoreMaker Makers[] = {
    {"sqlite",
     [](StoreHome& home, StoreBounds bounds) -> std::unique_ptr<Store> {
         std::string error;
         auto store = SqliteStore::Open((home.folder / "board.sqlite").string(), error, bounds);
         EXPECT_TRUE(store) << error;
         return store;
     },
     [](StoreHome&) {},
     [](StoreHome& home, const std::string& id) {
         // A ride's hash is on its row: the rows are both the list and the hashes.
         const auto rides =
             SqliteColumn(home, "SELECT ride_hash FROM scores WHERE player_id = ?1", id);
         return Kept{static_cast<long long>(rides.size()), static_cast<long long>(rides.size()),
                     SqliteColumn(home,
                                  "SELECT CAST(report AS TEXT) FROM crash_reports "
                                  "WHERE ?1 = ?1 ORDER BY id",
                                  id)};
     }},
    {"redis",
     [](StoreHome& home, StoreBounds bounds) -> std::unique_ptr<Store> {
         if (!home.redis) home.redis = std::make_unique<RedisProcess>(home.folder.path().string());
         EXPECT_EQ(home.redis->error(), "");
         std::string error;
         auto store = RedisStore::Open(home.redis->url(), error, bounds);
         EXPECT_TRUE(store) << error;
         return store;
     },
     [](StoreHome& home) {
         home.redis->Kill();
         EXPECT_TRUE(home.redis->Start()) << home.redis->error();
     },
     [](StoreHome& home, const std::string& id) {
         const RedisProcess& r = *home.redis;
         return Kept{std::stoll("0" + r.Ask({"LLEN", "beetle:rides:" + id})),
                     std::stoll("0" + r.Ask({"ZCARD", "beetle:ridesseen:" + id})),
                     Lines(r.Ask({"EVAL",
                                  "local out = {} for _, e in ipairs(redis.call('XRANGE', "
                                  "KEYS[1], '-', '+')) do out[#out + 1] = e[2][6] end return out",
                                  "1", "beetle:crash-reports"}))};
     }},
};

class StoreTest : public testing::TestWithParam<StoreMaker> {
  protected:
    void SetUp() override {
        store = GetParam().make(home, StoreBounds{});
        ASSERT_TRUE(store);
    }
    // The same board again, kept within other bounds.
    void Reopen(StoreBounds bounds) {
        store.reset();
        store = GetParam().make(home, bounds);
        ASSERT_TRUE(store);
    }

    std::string Add(int n) {
        char id[17];
        std::snprintf(id, sizeof id, "%016x", n);
        EXPECT_EQ(store->AddPlayer({id, "P" + std::to_string(n)}, "hash" + std::to_string(n)),
                  StoreStatus::Ok);
        return id;
    }
    ScoreOutcome Score(const std::string& id, std::int64_t score,
                       const std::string& rideHash = "ride") {
        StoreStatus status = StoreStatus::Ok;
        const auto outcome = store->AddScore(id, score, rideHash, ++now, status);
        EXPECT_EQ(status, StoreStatus::Ok);
        return outcome.value_or(ScoreOutcome{});
    }
    static std::vector<std::string> Ids(const std::vector<BoardEntry>& entries) {
        std::vector<std::string> ids;
        for (const auto& e : entries)
            ids.push_back(e.id);
        return ids;
    }

    StoreHome home;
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

TEST_P(StoreTest, ScoresAndNamesOutliveTheStoreAndACrash) {
    const std::string a = Add(1);
    Score(a, 700);
    EXPECT_EQ(store->SetName(a, "Kept"), StoreStatus::Ok);
    store.reset();
    GetParam().crash(home);
    store = GetParam().make(home, StoreBounds{});
    StoreStatus status = StoreStatus::Ok;
    const auto standing = store->Standing(a, status);
    ASSERT_TRUE(standing);
    EXPECT_EQ(standing->player.name, "Kept");
    ASSERT_TRUE(standing->best);
    EXPECT_EQ(standing->best->score, 700);
    EXPECT_EQ(store->PlayerByTokenHash("hash1", status)->id, a);
    EXPECT_EQ(store->LastScoreMs(a, status), now);
}

TEST_P(StoreTest, ABoardMadeInBulkRanksAsOneMadeScoreByScore) {
    const std::string early = Add(1);
    Score(early, 300);
    std::vector<RankedPlayer> bulk;
    for (int i = 0; i < 2500; ++i) {  // more than one of a store's batches
        char id[17];
        std::snprintf(id, sizeof id, "%016x", 1000 + i);
        bulk.push_back({{id, "B" + std::to_string(i)}, "bulk" + std::to_string(i), i % 500, 5});
    }
    ASSERT_EQ(store->AddRankedPlayers(bulk), StoreStatus::Ok);
    StoreStatus status = StoreStatus::Ok;
    // 300 is reached by five bulk players after `early`; 499 by five, the first of them first.
    const auto top = store->Top(3, status);
    ASSERT_EQ(top.size(), 3u);
    EXPECT_EQ(top[0].id, bulk[499].player.id);
    EXPECT_EQ(top[1].id, bulk[999].player.id);
    EXPECT_EQ(top[0].name, "B499");
    EXPECT_EQ(store->Standing(early, status)->best->rank, 5 * 199 + 1);
    EXPECT_EQ(store->Standing(bulk[300].player.id, status)->best->rank, 5 * 199 + 2);
    EXPECT_EQ(store->PlayerByTokenHash("bulk7", status)->id, bulk[7].player.id);
    const auto last = store->Around(bulk[2000].player.id, 3, status);  // a 0, the last of all
    ASSERT_EQ(last.size(), 3u);
    EXPECT_EQ(last[2].rank, 2501);
    EXPECT_EQ(last[2].id, bulk[2000].player.id);
    // A bulk player's next score plays by the same rules.
    EXPECT_EQ(Score(bulk[0].player.id, 499).rank, 6);
}

TEST_P(StoreTest, APlayerKeepsTheirNewestRidesAndTheBoardKeepsEveryBest) {
    Reopen({.crashReports = 10, .ridesPerPlayer = 3});
    const std::string a = Add(1), b = Add(2);
    const std::int64_t scores[] = {100, 500, 200, 300, 400};  // the best, ride 2, falls off
    for (int i = 0; i < 5; ++i)
        Score(a, scores[i], "ride" + std::to_string(i + 1));
    const std::int64_t lastAt = now;
    Score(b, 50, "ride1");  // another player's ride of the same hash is theirs alone
    auto known = [&](const std::string& id, const std::string& rideHash) {
        StoreStatus status = StoreStatus::Unavailable;
        const bool has = store->HasRide(id, rideHash, status);
        EXPECT_EQ(status, StoreStatus::Ok);
        return has;
    };
    const struct {
        const char* ride;
        bool kept;
    } rides[] = {
        {"ride1", false}, {"ride2", false}, {"ride3", true}, {"ride4", true}, {"ride5", true}};
    for (const auto& r : rides)
        EXPECT_EQ(known(a, r.ride), r.kept) << r.ride;
    EXPECT_TRUE(known(b, "ride1"));
    Kept kept = GetParam().kept(home, a);
    EXPECT_EQ(kept.rides, 3);
    EXPECT_EQ(kept.rideHashes, 3);

    // The rides that ranked and timed the player are gone, not what they made.
    StoreStatus status = StoreStatus::Ok;
    EXPECT_EQ(store->LastScoreMs(a, status), lastAt);
    EXPECT_EQ(store->Standing(a, status)->best->score, 500);
    EXPECT_EQ(Score(b, 500).rank, 2);  // a tie still goes to who reached it first
    EXPECT_EQ(Ids(store->Top(2, status)), (std::vector<std::string>{a, b}));
    // A ride fallen off counts as a new one, and cannot move a best it once made.
    const ScoreOutcome again = Score(a, 500, "ride2");
    EXPECT_EQ(again.best, 500);
    EXPECT_EQ(again.rank, 1);
    EXPECT_TRUE(known(a, "ride2"));
    EXPECT_FALSE(known(a, "ride3"));

    // A ride taken twice (two resends racing past the check) stays known while its newer
    // copy is kept, though the older one has fallen off.
    Score(a, 10, "ride4");  // kept: ride5, ride2, ride4 (the older ride4 falls off)
    Score(a, 10, "ride6");  // kept: ride2, ride4, ride6
    EXPECT_TRUE(known(a, "ride4"));
    EXPECT_FALSE(known(a, "ride5"));
    kept = GetParam().kept(home, a);
    EXPECT_EQ(kept.rides, 3);
    EXPECT_EQ(kept.rideHashes, 3);
}

TEST_P(StoreTest, AStoreKeptWithoutABoundShrinksAtAPlayersNextRide) {
    const std::string a = Add(1), b = Add(2);
    for (int i = 1; i <= 8; ++i)
        Score(a, i, "ride" + std::to_string(i));
    Score(b, 5, "ride1");
    Reopen({.crashReports = 10, .ridesPerPlayer = 2});
    Score(a, 1, "ride9");
    Kept kept = GetParam().kept(home, a);
    EXPECT_EQ(kept.rides, 2);
    EXPECT_EQ(kept.rideHashes, 2);
    StoreStatus status = StoreStatus::Ok;
    EXPECT_TRUE(store->HasRide(a, "ride8", status));
    EXPECT_FALSE(store->HasRide(a, "ride7", status));
    EXPECT_EQ(store->Standing(a, status)->best->score, 8);
    // Another player's rides wait for their own next one.
    EXPECT_TRUE(store->HasRide(b, "ride1", status));
}

TEST_P(StoreTest, OnlyTheNewestCrashReportsAreKept) {
    Reopen({.crashReports = 4, .ridesPerPlayer = 3});
    const std::string a = Add(1);
    for (int i = 1; i <= 7; ++i)
        EXPECT_EQ(store->AddCrashReport(a, ++now, "report " + std::to_string(i)), StoreStatus::Ok);
    EXPECT_EQ(GetParam().kept(home, a).crashReports,
              (std::vector<std::string>{"report 4", "report 5", "report 6", "report 7"}));
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreTest, testing::ValuesIn(Makers),
                         [](const testing::TestParamInfo<StoreMaker>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace

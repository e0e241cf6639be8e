// What only the Redis store has to show: while Redis is down every call answers Unavailable
// and the same store answers again once it is back (no new store, no restart); and two stores
// on one Redis, as two servers would be, rank one board and count one rate limit, their writes
// racing from many threads; and a player's ride hashes an older server kept without a bound
// give way to the bounded ones at the player's next ride.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <set>
#include <thread>

#include "platform/store/temp_folder.h"
#include "server/redis_process.h"
#include "server/redis_store.h"

namespace {

using namespace server;
using testing_support::RedisProcess;
using testing_support::TempFolder;

class RedisStoreTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(redis.error(), "");
        a = Open();
        b = Open();
        ASSERT_TRUE(a && b);
    }
    std::unique_ptr<RedisStore> Open() {
        std::string error;
        auto store = RedisStore::Open(redis.url(), error);
        EXPECT_TRUE(store) << error;
        return store;
    }
    static std::string Id(int n) {
        char id[17];
        std::snprintf(id, sizeof id, "%016x", n);
        return id;
    }

    TempFolder folder;
    RedisProcess redis{folder.path().string()};
    std::unique_ptr<RedisStore> a, b;
};

TEST_F(RedisStoreTest, AddressesThatAreNotRedisOnesAreRefused) {
    for (const char* url : {"redis://", "redis://host", "redis://:6380", "redis://h:0",
                            "redis://h:65536", "redis://h:12x", "http://h:1"}) {
        std::string error;
        EXPECT_FALSE(RedisStore::Open(url, error)) << url;
        EXPECT_NE(error.find("redis://HOST:PORT"), std::string::npos) << url;
    }
}

TEST_F(RedisStoreTest, EveryCallAnswersUnavailableWhileRedisIsDownAndAgainOnceItIsBack) {
    ASSERT_EQ(a->AddPlayer({Id(1), "Ada"}, "hash1"), StoreStatus::Ok);
    StoreStatus status = StoreStatus::Ok;
    ASSERT_TRUE(a->AddScore(Id(1), 500, "ride", 1000, status));
    EXPECT_FALSE(a->DurabilityWarning());
    int n = 100;
    const struct {
        const char* what;
        std::function<StoreStatus(Store&)> call;
    } calls[] = {
        {"Healthy",
         [](Store& s) { return s.Healthy() ? StoreStatus::Ok : StoreStatus::Unavailable; }},
        {"AddPlayer",
         [&](Store& s) {
             return s.AddPlayer({Id(++n), "New"}, Id(n));
         }},
        {"PlayerByTokenHash",
         [](Store& s) {
             StoreStatus st = StoreStatus::Ok;
             s.PlayerByTokenHash("hash1", st);
             return st;
         }},
        {"SetName", [](Store& s) { return s.SetName(Id(1), "Ada"); }},
        {"Standing",
         [](Store& s) {
             StoreStatus st = StoreStatus::Ok;
             s.Standing(Id(1), st);
             return st;
         }},
        {"TakeSubmission",
         [&](Store& s) {
             StoreStatus st = StoreStatus::Ok;
             s.TakeSubmission(Id(1), 2000 + n++ * 60000, 60000, 6, st);
             return st;
         }},
        {"AddScore",
         [&](Store& s) {
             StoreStatus st = StoreStatus::Ok;
             s.AddScore(Id(1), 400, "ride", 3000 + n++, st);
             return st;
         }},
        {"LastScoreMs",
         [](Store& s) {
             StoreStatus st = StoreStatus::Ok;
             s.LastScoreMs(Id(1), st);
             return st;
         }},
        {"Top",
         [](Store& s) {
             StoreStatus st = StoreStatus::Ok;
             s.Top(10, st);
             return st;
         }},
        {"Around",
         [](Store& s) {
             StoreStatus st = StoreStatus::Ok;
             s.Around(Id(1), 5, st);
             return st;
         }},
        {"AddCrashReport", [](Store& s) { return s.AddCrashReport(Id(1), 1, "boom"); }},
        {"AddRankedPlayers",
         [&](Store& s) {
             ++n;
             return s.AddRankedPlayers({{{Id(n), "Bulk"}, "bulk" + Id(n), 1, 1}});
         }},
    };
    for (const auto& c : calls)  // every call once, so the store holds idle connections
        EXPECT_EQ(c.call(*a), StoreStatus::Ok) << c.what;
    for (const bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "killed" : "stopped");
        killed ? redis.Kill() : redis.Stop();
        for (const auto& c : calls)
            EXPECT_EQ(c.call(*a), StoreStatus::Unavailable) << c.what;
        ASSERT_TRUE(redis.Start()) << redis.error();
        for (const auto& c : calls)
            EXPECT_EQ(c.call(*a), StoreStatus::Ok) << c.what;
    }
    // Back without a call in between: the connections it held closed meanwhile are not used.
    redis.Kill();
    ASSERT_TRUE(redis.Start()) << redis.error();
    for (const auto& c : calls)
        EXPECT_EQ(c.call(*a), StoreStatus::Ok) << c.what;
    EXPECT_EQ(a->Standing(Id(1), status)->best->score, 500);
}

TEST_F(RedisStoreTest, TwoStoresOnOneRedisRankOneBoardAndCountOneLimit) {
    constexpr int Threads = 8;
    constexpr int PlayersEach = 40;
    std::atomic<int> taken{0};
    std::atomic<bool> failed{false};
    ASSERT_EQ(a->AddPlayer({Id(0), "Shared"}, "shared"), StoreStatus::Ok);
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t) {
        threads.emplace_back([&, t] {
            Store& store = t % 2 ? *b : *a;
            StoreStatus status = StoreStatus::Ok;
            for (int i = 0; i < PlayersEach; ++i) {
                const int n = 1 + t * PlayersEach + i;
                if (store.AddPlayer({Id(n), "P" + std::to_string(n)}, "h" + std::to_string(n)) !=
                    StoreStatus::Ok) {
                    failed = true;
                }
                // Few scores, many ties; each player a worse ride after, which must not move them.
                if (!store.AddScore(Id(n), n % 7 * 100, "ride", n, status) ||
                    !store.AddScore(Id(n), 0, "ride", n + 1, status)) {
                    failed = true;
                }
                if (store.TakeSubmission(Id(0), 5000, 60000, 6, status)) ++taken;
                if (status != StoreStatus::Ok) failed = true;
            }
        });
    }
    for (auto& t : threads)
        t.join();
    ASSERT_FALSE(failed);
    EXPECT_EQ(taken, 6);  // the limit across both stores, though all raced for it
    StoreStatus status = StoreStatus::Ok;
    const auto fromA = a->Top(100, status);
    const auto fromB = b->Top(100, status);
    ASSERT_EQ(fromA.size(), 100u);
    std::set<std::int64_t> ranks;
    for (std::size_t i = 0; i < fromA.size(); ++i) {
        EXPECT_EQ(fromA[i].id, fromB[i].id);
        EXPECT_EQ(fromA[i].rank, static_cast<std::int64_t>(i) + 1);
        if (i > 0) {
            EXPECT_LE(fromA[i].score, fromA[i - 1].score);
        }
    }
    // Every player's rank is their own, and the one the board shows them at.
    for (int n = 1; n <= Threads * PlayersEach; ++n) {
        const auto standing = (n % 2 ? a : b)->Standing(Id(n), status);
        ASSERT_TRUE(standing && standing->best);
        EXPECT_EQ(standing->best->score, n % 7 * 100);
        EXPECT_TRUE(ranks.insert(standing->best->rank).second) << "rank shared";
        if (standing->best->rank <= 100) {
            EXPECT_EQ(fromA[standing->best->rank - 1].id, Id(n));
        }
    }
    EXPECT_EQ(*ranks.rbegin(), Threads * PlayersEach);
}

TEST_F(RedisStoreTest, RideHashesKeptWithoutABoundGiveWayAtThePlayersNextRide) {
    ASSERT_EQ(a->AddPlayer({Id(1), "Ada"}, "hash1"), StoreStatus::Ok);
    // As an older server left them: every ride listed, every hash in a plain set.
    const std::string rides = "beetle:rides:" + Id(1), hashes = "beetle:ridehashes:" + Id(1);
    for (int i = 1; i <= 5; ++i) {
        const std::string ride = "old" + std::to_string(i);
        redis.Ask({"RPUSH", rides, "10 " + ride + " " + std::to_string(i)});
        redis.Ask({"SADD", hashes, ride});
    }
    std::string error;
    const auto store =
        RedisStore::Open(redis.url(), error, {.crashReports = 10, .ridesPerPlayer = 3});
    ASSERT_TRUE(store) << error;
    StoreStatus status = StoreStatus::Ok;
    ASSERT_TRUE(store->AddScore(Id(1), 20, "new1", 100, status));
    EXPECT_EQ(redis.Ask({"EXISTS", hashes}), "0");
    EXPECT_EQ(redis.Ask({"LLEN", rides}), "3");
    auto known = [&](const char* ride) { return store->HasRide(Id(1), ride, status); };
    EXPECT_FALSE(known("old3"));
    EXPECT_TRUE(known("old4"));
    EXPECT_TRUE(known("old5"));
    EXPECT_TRUE(known("new1"));
    // The listed rides took their places in order: the oldest of them goes first.
    ASSERT_TRUE(store->AddScore(Id(1), 20, "new2", 200, status));
    EXPECT_FALSE(known("old4"));
    EXPECT_TRUE(known("old5"));
    EXPECT_EQ(redis.Ask({"ZCARD", "beetle:ridesseen:" + Id(1)}), "3");
    EXPECT_EQ(redis.Ask({"EXISTS", hashes}), "0");
}

}  // namespace

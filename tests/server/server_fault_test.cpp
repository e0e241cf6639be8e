// The server under load when things break: a kill -9 of the server loses no score it answered
// 201 for (each store; the server started again on the same store ranks every one), and a
// Redis that goes away under load makes 503s, never a hang or a crash, until it is back, when
// the same server process answers again by itself. The load is client threads, each signing in
// new players and sending each one real ride (one ride a player: a second would come back
// sooner than it lasts), and reading the board.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <thread>

#include "platform/replay/ride_reader.h"
#include "platform/store/temp_folder.h"
#include "server/answer_body.h"
#include "server/served_store.h"
#include "server/server_process.h"
#include "support/recorded_ride.h"

namespace {

using nlohmann::json;
using testing_support::Body;
using testing_support::HttpAnswer;
using testing_support::ServedStore;
using testing_support::ServerProcess;
using testing_support::TempFolder;
using Clock = std::chrono::steady_clock;

struct Acknowledged {
    std::string id;
    std::int64_t score = 0;
};

// Client threads against one server until stopped: what was acknowledged, and every status
// each kind of request was answered with.
class Load {
  public:
    Load(const ServerProcess& server, const std::string& ride, int threads) {
        for (int t = 0; t < threads; ++t)
            threads_.emplace_back([this, &server, &ride] { Run(server, ride); });
    }
    ~Load() { Stop(); }
    void Stop() {
        stop_ = true;
        for (auto& t : threads_)
            if (t.joinable()) t.join();
    }
    std::vector<Acknowledged> acknowledged() {
        std::lock_guard hold(lock_);
        return acknowledged_;
    }
    std::map<std::string, std::set<int>> statuses() {
        std::lock_guard hold(lock_);
        return statuses_;
    }
    int count(const std::string& kind, int status) {
        std::lock_guard hold(lock_);
        return counts_[kind + std::to_string(status)];
    }
    // Waits (at most `bound`) until `done` holds; whether it did.
    bool Await(const std::function<bool()>& done, std::chrono::seconds bound) {
        const auto until = Clock::now() + bound;
        while (!done()) {
            if (Clock::now() > until) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

  private:
    void Note(const std::string& kind, int status) {
        std::lock_guard hold(lock_);
        statuses_[kind].insert(status);
        ++counts_[kind + std::to_string(status)];
    }
    void Run(const ServerProcess& server, const std::string& ride) {
        while (!stop_) {
            const HttpAnswer top = server.Call("GET", "/v1/leaderboard/top?count=100");
            Note("top", top.status);
            const HttpAnswer signIn = server.Call("POST", "/v1/players");
            Note("sign-in", signIn.status);
            if (signIn.status != 201) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                continue;
            }
            const json player = Body(signIn);
            const HttpAnswer sent =
                server.Call("POST", "/v1/scores", ride,
                            {{"Authorization", "Bearer " + player.value("token", "")},
                             {"Content-Type", "application/octet-stream"}});
            Note("score", sent.status);
            if (sent.status == 201) {
                std::lock_guard hold(lock_);
                acknowledged_.push_back(
                    {player.value("id", ""), Body(sent).value("score", std::int64_t{-1})});
            }
        }
    }

    std::atomic<bool> stop_{false};
    std::mutex lock_;
    std::vector<Acknowledged> acknowledged_;
    std::map<std::string, std::set<int>> statuses_;
    std::map<std::string, int> counts_;
    std::vector<std::thread> threads_;
};

class ServerFaults : public testing::TestWithParam<const char*> {
  protected:
    static const std::string& Ride() {
        static const std::string ride =
            testing_support::RecordRide(5, beetle::OfferChoice::Decline);
        return ride;
    }
    void SetUp() override {
        ASSERT_EQ(store_.error(), "");
        ASSERT_FALSE(Ride().empty());
        Start();
    }
    void Start() {
        std::vector<std::string> args = store_.args();
        args.insert(args.end(), {"--verifiers", "4"});
        server_ = std::make_unique<ServerProcess>(data_.path().string(), args);
        ASSERT_GT(server_->port(), 0);
    }
    // Every acknowledged score is the player's best, each at a rank of their own.
    void ExpectRanked(const std::vector<Acknowledged>& acknowledged) {
        std::set<std::int64_t> ranks;
        for (const auto& a : acknowledged) {
            SCOPED_TRACE(a.id);
            const HttpAnswer profile = server_->Call("GET", "/v1/players/" + a.id);
            ASSERT_EQ(profile.status, 200) << profile.body;
            const json body = Body(profile);
            EXPECT_EQ(body.value("bestScore", std::int64_t{-1}), a.score);
            ASSERT_TRUE(body["rank"].is_number_integer()) << profile.body;
            EXPECT_TRUE(ranks.insert(body["rank"].get<std::int64_t>()).second);
        }
    }

    ServedStore store_{GetParam()};
    TempFolder data_;
    std::unique_ptr<ServerProcess> server_;
};

TEST_P(ServerFaults, AKillOfTheServerUnderLoadLosesNoAcknowledgedScore) {
    std::vector<Acknowledged> acknowledged;
    {
        Load load(*server_, Ride(), 6);
        ASSERT_TRUE(
            load.Await([&] { return load.acknowledged().size() >= 8; }, std::chrono::seconds(60)))
            << "no rides were acknowledged";
        server_->Kill();  // rides in flight, some verified and being written
        load.Stop();
        acknowledged = load.acknowledged();
        for (const auto& [kind, statuses] : load.statuses()) {
            for (const int status : statuses)  // 0: the server was gone
                EXPECT_TRUE(status == 0 || status == 200 || status == 201) << kind << status;
        }
    }
    Start();
    ExpectRanked(acknowledged);
}

// A store apart from the server: Redis, killed (as a crash would) and started again.
class RedisFaults : public ServerFaults {};

TEST_P(RedisFaults, ARedisGoneUnderLoadMeans503sUntilItIsBack) {
    testing_support::RedisProcess& redis = *store_.redis();
    Load load(*server_, Ride(), 4);
    ASSERT_TRUE(
        load.Await([&] { return load.acknowledged().size() >= 4; }, std::chrono::seconds(60)));
    redis.Kill();
    ASSERT_TRUE(
        load.Await([&] { return load.count("top", 503) >= 20 && load.count("sign-in", 503) >= 20; },
                   std::chrono::seconds(20)))
        << "the server went on answering without its store";
    EXPECT_EQ(server_->Call("GET", "/healthz").status, 503);
    const std::size_t before = load.acknowledged().size();
    ASSERT_TRUE(redis.Start()) << redis.error();
    ASSERT_TRUE(load.Await([&] { return load.acknowledged().size() >= before + 4; },
                           std::chrono::seconds(60)))
        << "the server did not come back to its store";
    load.Stop();
    const std::map<std::string, std::set<int>> allowed = {
        {"top", {200, 503}}, {"sign-in", {201, 503}}, {"score", {201, 503}}};
    for (const auto& [kind, statuses] : load.statuses()) {
        for (const int status : statuses)
            EXPECT_TRUE(allowed.at(kind).count(status)) << kind << " answered " << status;
    }
    EXPECT_EQ(server_->Call("GET", "/healthz").status, 200);
    ExpectRanked(load.acknowledged());  // those before the crash of Redis too
    EXPECT_EQ(server_->Stop(), 0);      // the same process all along
}

INSTANTIATE_TEST_SUITE_P(Stores, ServerFaults, testing::Values("sqlite", "redis"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });
INSTANTIATE_TEST_SUITE_P(Stores, RedisFaults, testing::Values("redis"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

}  // namespace

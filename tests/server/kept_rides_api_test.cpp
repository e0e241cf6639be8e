// A ride sent again, as the API answers it when the store keeps only the player's newest ride:
// while kept it is a duplicate (200, not counted, not played); once fallen off it is a ride
// like any other, held to the rate limit and to the wall time since the last accepted one, and
// when it is taken again it cannot move the best it once made nor its place among equals. The
// API in process over both stores, on a clock of the test's own, with rides that say their
// score and length (the game's replay is tested elsewhere).
#include <gtest/gtest.h>

#include <charconv>
#include <memory>
#include <nlohmann/json.hpp>

#include "platform/store/temp_folder.h"
#include "server/api.h"
#include "server/redis_process.h"
#include "server/redis_store.h"
#include "server/sqlite_store.h"

namespace {

using namespace server;
using nlohmann::json;

// "SCORE SECONDS": accepted with that score unless it lasts longer than the bound allows.
class SaidRides : public ScoreVerifier {
  public:
    Verdict Verify(std::string_view recording, const RideBounds& bounds) override {
        Verdict verdict;
        std::int64_t score = 0;
        double seconds = 0;
        const char* end = recording.data() + recording.size();
        const auto read = std::from_chars(recording.data(), end, score);
        if (read.ec != std::errc() || read.ptr == end ||
            std::from_chars(read.ptr + 1, end, seconds).ec != std::errc()) {
            verdict.reason = "unreadable";
            return verdict;
        }
        if (bounds.atMostSeconds && seconds > *bounds.atMostSeconds) {
            verdict.reason = "too_fast";
            return verdict;
        }
        verdict.accepted = true;
        verdict.score = score;
        return verdict;
    }
};

class KeptRidesApi : public testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        const StoreBounds bounds{.crashReports = 10, .ridesPerPlayer = 1};
        std::string error;
        if (std::string(GetParam()) == "redis") {
            redis = std::make_unique<testing_support::RedisProcess>(folder.path().string());
            ASSERT_EQ(redis->error(), "");
            store = RedisStore::Open(redis->url(), error, bounds);
        } else {
            store = SqliteStore::Open((folder / "board.sqlite").string(), error, bounds);
        }
        ASSERT_TRUE(store) << error;
        api = std::make_unique<Api>(*store, pool, metrics, std::set<std::string>{},
                                    [this] { return nowMs; });
    }

    static ApiRequest Request(const char* method, const char* path) {
        ApiRequest request;
        request.method = method;
        request.path = path;
        return request;
    }
    struct Player {
        std::string id, token;
    };
    Player SignIn() {
        const ApiResponse answer = api->Handle(Request("POST", "/v1/players"));
        EXPECT_EQ(answer.status, 201) << answer.body;
        const json body = json::parse(answer.body, nullptr, false);
        return {body.value("id", ""), body.value("token", "")};
    }
    // The answer's status and body to a ride sent at `atSeconds` on the test's clock.
    std::pair<int, json> Send(const Player& player, const std::string& ride,
                              std::int64_t atSeconds) {
        nowMs = atSeconds * 1000;
        ApiRequest request = Request("POST", "/v1/scores");
        request.body = ride;
        request.authorization = "Bearer " + player.token;
        request.contentType = "application/octet-stream";
        const ApiResponse answer = api->Handle(request);
        return {answer.status, json::parse(answer.body, nullptr, false)};
    }

    testing_support::TempFolder folder;
    std::unique_ptr<testing_support::RedisProcess> redis;
    std::unique_ptr<Store> store;
    SaidRides verifier;
    VerifierPool pool{verifier, 1};
    Metrics metrics;
    std::int64_t nowMs = 0;
    std::unique_ptr<Api> api;
};

TEST_P(KeptRidesApi, ARideResentAfterItFellOffIsHeldToTheLimitsAndCannotMoveItsBest) {
    const Player a = SignIn(), b = SignIn();
    const std::string best = "500 30", next = "100 30";  // score, seconds
    ASSERT_EQ(Send(a, best, 1000).first, 201);
    ASSERT_EQ(Send(b, "500 30", 1100).first, 201);  // the same score, later: second
    auto [kept, keptBody] = Send(a, best, 1200);
    EXPECT_EQ(kept, 200);
    EXPECT_EQ(keptBody.value("duplicate", false), true);
    ASSERT_EQ(Send(a, next, 1300).first, 201);  // `best` falls off
    EXPECT_EQ(Send(a, next, 1301).second.value("duplicate", false), true);

    // Fallen off, sent again: sooner than it lasts is a slowed clock, and each try counts.
    const struct {
        std::int64_t at;
        int status;
        const char* error;
    } tries[] = {
        {1310, 422, "refused"},  // 10 s after the last accepted ride, for a 30 s ride
        {1320, 422, "refused"},      {1321, 422, "refused"}, {1322, 422, "refused"},
        {1323, 422, "refused"},  // six in the minute with the accepted one at 1300
        {1324, 429, "rate_limited"},
    };
    for (const auto& t : tries) {
        SCOPED_TRACE(t.at);
        const auto [status, body] = Send(a, best, t.at);
        EXPECT_EQ(status, t.status);
        EXPECT_EQ(body.value("error", ""), t.error);
        if (t.status == 422) {
            EXPECT_EQ(body.value("reason", ""), "too_fast");
        }
    }

    // Later, as long after as a ride takes: taken as a new ride, the best and the place the
    // same (b's equal score stays behind a's), and a duplicate again while it is kept.
    const auto [again, againBody] = Send(a, best, 1500);
    EXPECT_EQ(again, 201);
    EXPECT_EQ(againBody.value("best", 0), 500);
    EXPECT_EQ(againBody.value("rank", 0), 1);
    EXPECT_EQ(Send(a, best, 1501).second.value("duplicate", false), true);
    const json top = json::parse(api->Handle(Request("GET", "/v1/leaderboard/top")).body);
    ASSERT_EQ(top["entries"].size(), 2u);
    EXPECT_EQ(top["entries"][0]["id"], a.id);
    EXPECT_EQ(top["entries"][1]["id"], b.id);
    EXPECT_EQ(top["entries"][1]["score"], 500);
}

INSTANTIATE_TEST_SUITE_P(Stores, KeptRidesApi, testing::Values("sqlite", "redis"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

}  // namespace

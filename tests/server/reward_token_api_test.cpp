// A doubled score against a real beetle-server: it counts only with the ad network's token
// for that player, that ride and the moment of its doubling, signed with the key the server
// holds (the test key by default, or the one of --reward-key-file); every other token, and
// none, is refused with its reason. The rides are the game's own, autoplayed with the offers
// taken; the tokens are signed here as the stand-in ad network signs them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>

#include "content/ride_playback.h"
#include "platform/core/engine.h"
#include "platform/replay/base64.h"
#include "platform/replay/ride_prefix_hash.h"
#include "platform/replay/ride_reader.h"
#include "platform/sdk/reward_token.h"
#include "platform/sdk/sdk_hub.h"
#include "platform/store/temp_folder.h"
#include "server/server_process.h"
#include "support/recorded_ride.h"

namespace {

using nlohmann::json;
using testing_support::HttpAnswer;
using testing_support::ServerProcess;
using testing_support::TempFolder;

// Has to equal the key a server started without --reward-key-file checks with, or the "its own
// token" case fails.
constexpr const char* TestKey = "beetle-test-reward-key";
// Used twice: to pick the doubling out of the replay's grants, and as the unit named and signed in
// each token.
constexpr const char* DoubleUnit = "test-ads/android/double-the-score";

struct DoubledRide {
    std::string file;
    std::int64_t stated = 0;
    std::uint64_t doubledAt = 0;  // the frames recorded as its doubling reward came
};

// A ride with both offers taken, and where its replay's ad network granted the doubling.
DoubledRide Doubled(std::uint64_t seed) {
    // Failures in here are non-fatal: the ride comes back with stated or doubledAt left at 0 and
    // the test using it is already marked failed.
    DoubledRide ride;
    ride.file = testing_support::RecordRide(seed, beetle::OfferChoice::Accept);
    const engine::RideCheck check = engine::CheckRide(ride.file);
    EXPECT_TRUE(check.header) << check.error;
    if (check.header) ride.stated = check.header->finalScore;
    std::optional<std::uint64_t> at;
    // Plays the ride through to learn the moment, looking at the grants of the replaying engine. A
    // grant without a token is passed over, and a later match overwrites an earlier one.
    beetle::PlayRecording(ride.file, [&at](engine::Engine& e) {
        for (const auto& grant : e.sdk().ads().grants())
            if (grant.unitId == DoubleUnit && grant.token) at = grant.token->frames;
    });
    EXPECT_TRUE(at) << "the ride of seed " << seed << " was not doubled";
    ride.doubledAt = at.value_or(0);
    return ride;
}

// Builds the reward object a client would send. The frame count goes in plainly and also picks the
// hash that is signed, so the same ride at another count gets another signature.
json Token(const std::string& key, const std::string& playerId, const DoubledRide& ride,
           std::uint64_t frames) {
    const auto hash = engine::RidePrefixHashOfFile(ride.file, frames);
    EXPECT_TRUE(hash);
    return {{"unit", DoubleUnit},
            {"frames", frames},
            {"signature", engine::sdk::SignReward(key, DoubleUnit, playerId, hash.value_or(""))}};
}

// Each test calls Start() itself, because one of them needs a flag of its own; the recorded rides
// are shared between tests.
class RewardTokens : public testing::Test {
  protected:
    // Recorded on the first call and kept for the process, as recording and replaying a ride is
    // slow work. The two seeds give two different rides, so one's token can be tried on the other.
    static const DoubledRide& Ride() {
        static const DoubledRide ride = Doubled(5);
        return ride;
    }
    static const DoubledRide& OtherRide() {
        static const DoubledRide ride = Doubled(8);
        return ride;
    }
    // A failed ASSERT here leaves only this helper, not the test that called it.
    void Start(const std::vector<std::string>& extra = {}) {
        server_ = std::make_unique<ServerProcess>(data_.path().string(), extra);
        ASSERT_GT(server_->port(), 0);
    }
    struct Player {
        std::string id, token;
    };
    Player SignIn() {
        const HttpAnswer a = server_->Call("POST", "/v1/players");
        const json body = json::parse(a.body, nullptr, false);
        EXPECT_EQ(a.status, 201);
        return {body.value("id", ""), body.value("token", "")};
    }
    // The ride travels as base64 because JSON text cannot hold raw bytes. Without a reward the
    // field is left out altogether rather than sent as null.
    HttpAnswer Post(const Player& p, const std::string& ride, const std::optional<json>& reward) {
        json body{{"recording", engine::ToBase64(ride)}};
        if (reward) body["reward"] = *reward;
        return server_->Call(
            "POST", "/v1/scores", body.dump(),
            {{"Authorization", "Bearer " + p.token}, {"Content-Type", "application/json"}});
    }
    // Takes "reason" where the body has one and "error" otherwise, so a case need not say which
    // field it expects. A body that is no JSON object gives an empty text, which matches no
    // refusal.
    static std::string Reason(const HttpAnswer& a) {
        const json body = json::parse(a.body, nullptr, false);
        return body.is_object() ? body.value("reason", body.value("error", "")) : "";
    }

    // Declared before server_, so that the server object is destroyed first and its folder after
    // it.
    TempFolder data_;
    std::unique_ptr<ServerProcess> server_;
};

TEST_F(RewardTokens, ADoubledScoreCountsOnlyWithItsOwnPlayersRidesAndMomentsToken) {
    const DoubledRide& ride = Ride();
    const DoubledRide& other = OtherRide();
    ASSERT_FALSE(ride.file.empty());
    ASSERT_FALSE(other.file.empty());
    Start();
    // A real player of the same server, so the token signed for them names an id the server knows.
    const Player stranger = SignIn();
    struct Case {
        const char* what;
        // A function rather than a ready token, since the signature needs the id of a player who
        // signs in only when the case runs.
        std::function<std::optional<json>(const Player&)> reward;
        int status;
        const char* reason;
    };
    // Each refused case departs from the last, accepted one in a single respect. A well-formed
    // token that does not fit is a 422, while a signature that cannot be read as one is a 400.
    const Case cases[] = {
        {"no token", [](const Player&) { return std::nullopt; }, 422, "unsigned_doubling"},
        {"signed with another key",
         [&](const Player& p) { return Token("another key", p.id, ride, ride.doubledAt); }, 422,
         "bad_reward"},
        {"signed for another player",
         [&](const Player&) { return Token(TestKey, stranger.id, ride, ride.doubledAt); }, 422,
         "bad_reward"},
        {"naming an earlier moment of the ride",
         [&](const Player& p) { return Token(TestKey, p.id, ride, ride.doubledAt - 1); }, 422,
         "bad_reward"},
        {"another ride's token",
         [&](const Player& p) { return Token(TestKey, p.id, other, other.doubledAt); }, 422,
         "bad_reward"},
        {"a signature that is not one",
         [&](const Player& p) {
             json t = Token(TestKey, p.id, ride, ride.doubledAt);
             t["signature"] = "not hex";
             return std::optional<json>(t);
         },
         400, "bad_reward"},
        {"its own token",
         [&](const Player& p) { return Token(TestKey, p.id, ride, ride.doubledAt); }, 201, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Player p = SignIn();  // a player each: no rate limit, no earlier ride
        const HttpAnswer a = Post(p, ride.file, c.reward(p));
        EXPECT_EQ(a.status, c.status) << a.body;
        if (c.status != 201) {
            EXPECT_EQ(Reason(a), c.reason) << a.body;
            continue;
        }
        const json body = json::parse(a.body, nullptr, false);
        // The default of -1 makes a missing score fail the comparison instead of passing as 0.
        EXPECT_EQ(body.value("score", std::int64_t{-1}), ride.stated) << "the doubled score";
    }
}

TEST_F(RewardTokens, TheServerChecksWithTheKeyItWasGiven) {
    const DoubledRide& ride = Ride();
    ASSERT_FALSE(ride.file.empty());
    TempFolder keys;
    // The file ends in a newline but the token below is signed without it, so the server has to
    // leave the line end out of the key.
    keys.Write("reward.key", "a key of our own\n");
    Start({"--reward-key-file", (keys / "reward.key").string()});
    const Player test = SignIn();
    // The given key replaces the test key and is not added beside it: a token that would count on
    // a default server is refused here.
    const HttpAnswer withTestKey =
        Post(test, ride.file, Token(TestKey, test.id, ride, ride.doubledAt));
    EXPECT_EQ(withTestKey.status, 422) << withTestKey.body;
    EXPECT_EQ(Reason(withTestKey), "bad_reward");
    // A second player, so the refused post before has no bearing on this one.
    const Player own = SignIn();
    const HttpAnswer withOwnKey =
        Post(own, ride.file, Token("a key of our own", own.id, ride, ride.doubledAt));
    EXPECT_EQ(withOwnKey.status, 201) << withOwnKey.body;
}

}  // namespace

// The /v1 API as plain requests and answers, apart from the HTTP library: routing, limits,
// validation of every field, sign-in by bearer token, CORS for the configured page origins.
// docs/server.md tables every route. It keeps nothing of its own between requests but the
// metrics: players, scores and the rate limit's counts live in the store.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdk/reward_token.h"
#include "server/metrics.h"
#include "server/store.h"
#include "server/verifier_pool.h"

namespace server {

struct ApiLimits {
    static constexpr std::size_t SmallBody = 4 << 10;         // players, names
    static constexpr std::size_t RecordingBytes = 256 << 10;  // a ride, decoded
    static constexpr std::size_t ScoreBody = 352 << 10;       // its base64 in JSON, too
    static constexpr std::size_t CrashReportBody = 64 << 10;
    static constexpr std::size_t LargestBody = ScoreBody;
    static constexpr int SubmissionsPerWindow = 6;
    static constexpr std::int64_t SubmissionWindowMs = 60 * 1000;
    static constexpr int MaxCount = 100;
    static constexpr int DefaultCount = 10;
};

struct ApiRequest {
    std::string method;
    std::string path;
    std::map<std::string, std::string> query;
    std::string body;
    std::string authorization;
    std::string contentType;
    std::string origin;
    std::string ifNoneMatch;
};

struct ApiResponse {
    int status = 200;
    std::string contentType = "application/json";
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
};

class Api {
  public:
    using Clock = std::function<std::int64_t()>;  // milliseconds since the epoch

    Api(Store& store, VerifierPool& verifier, Metrics& metrics, std::set<std::string> origins,
        Clock clock);

    ApiResponse Handle(const ApiRequest& request);
    // The ad network's reward-signing key (reward_key.h); the test key until one is given.
    void UseRewardKey(std::string key) { rewardKey_ = std::move(key); }

  private:
    struct Routed {
        std::string route;  // the route's pattern, for the metrics
        ApiResponse response;
    };
    Routed Route(const ApiRequest& request);
    std::optional<PlayerRecord> SignedIn(const ApiRequest& request, ApiResponse& refusal);
    ApiResponse SignUp(const ApiRequest& request);
    ApiResponse Rename(const ApiRequest& request);
    ApiResponse Profile(const std::string& id);
    ApiResponse Picture(const ApiRequest& request, const std::string& id);
    ApiResponse SubmitScore(const ApiRequest& request);
    ApiResponse TopOfBoard(const ApiRequest& request);
    ApiResponse AroundPlayer(const ApiRequest& request, const std::string& id);
    ApiResponse CrashReport(const ApiRequest& request);
    ApiResponse Health();
    // Why a doubled ride's reward token does not hold; empty when it does.
    std::string CheckReward(const std::string& recording,
                            const std::optional<engine::sdk::RewardToken>& reward,
                            std::uint64_t doubledAtFrames, const std::string& playerId) const;

    Store& store_;
    VerifierPool& verifier_;
    Metrics& metrics_;
    std::set<std::string> origins_;
    Clock clock_;
    std::string rewardKey_ = "beetle-test-reward-key";
};

}  // namespace server

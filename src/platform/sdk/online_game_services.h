// The game services over the game's own server (docs/server.md): sign-in (the token kept in
// the data folder), the two leaderboard queries, profiles and their pictures, score reports
// with the ride's recording and its reward token, crash reports. Requests go through an
// HttpTransport and never hold a frame; what the game sees comes through the answer queue,
// one answer per call, as the stand-in's do. Offline, reports wait in the data folder
// (pending_scores.h) and the board is the last one it had, marked not current.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/game_services_provider.h"
#include "platform/sdk/http_transport.h"
#include "platform/sdk/online_files.h"
#include "platform/sdk/online_shelf.h"
#include "platform/sdk/pending_scores.h"
#include "platform/sdk/reward_token.h"

namespace engine {
class Dispatcher;
}

namespace engine::sdk {

class AccountSource;
class AnswerQueue;

struct OnlineSetup {
    std::string serverUrl;               // "http://HOST:PORT"
    std::filesystem::path dataFolder;    // the crash reports' folder; empty: none sent
    std::shared_ptr<OnlineShelf> shelf;  // the token, the board, the reports; none: memory only
    std::shared_ptr<HttpTransport> http;
    std::shared_ptr<Dispatcher> dispatcher;  // where the transport's answers come back
    // The token of the last reward the ad network granted, which a doubled score was paid with.
    std::function<std::optional<RewardToken>()> lastReward;
    double retrySeconds = 15;  // between tries of a report the server did not take yet
};

// "http://HOST:PORT" (no path; the port from 1 to 65535) or none.
bool IsServerUrl(const std::string& url);

class OnlineGameServices : public GameServicesProvider {
  public:
    OnlineGameServices(AnswerQueue& answers, AccountSource& account, OnlineSetup setup);
    OnlineGameServices(const OnlineGameServices&) = delete;
    OnlineGameServices& operator=(const OnlineGameServices&) = delete;

    std::optional<std::string> Initialize(const ClientConfiguration& configuration) override;
    void SetDebugLog(bool on) override { debugLog_ = on; }
    void Activate() override;
    void Authenticate(SignInAnswer answer) override;
    bool IsAuthenticated() const override { return signedIn_; }
    UserProfile LocalUser() const override;
    void ReportScore(std::int64_t score, std::string_view leaderboardId,
                     ReportAnswer answer) override;
    void LoadScores(const ScoreQuery& query, ScoresAnswer answer) override;
    void LoadUsers(const std::vector<std::string>& userIds, UsersAnswer answer) override;
    std::shared_ptr<const Pixmap> Picture(std::string_view userId) override;
    bool BoardIsStale() const override { return stale_; }
    void Advance() override;
    void RideStarted() override;
    void RideFinished(const std::string& file) override;

    // For tests: the reports still to go, and whether one is on its way.
    const std::vector<PendingScore>& pending() const { return pending_; }
    bool sending() const { return inFlight_; }

  private:
    // A request whose answer a queued answer waits for (polled on this thread).
    struct Call {
        std::mutex mutex;
        bool done = false;
        HttpResponse response;
    };
    std::shared_ptr<Call> Start(HttpRequest request);
    static bool Done(const std::shared_ptr<Call>& call);
    static HttpResponse Take(const std::shared_ptr<Call>& call);
    // A background request: `then` runs on the frame loop's thread, unless this object went.
    void Background(HttpRequest request, std::function<void(const HttpResponse&)> then);
    HttpRequest Authorized(HttpRequest request) const;
    void DropAwaitingReport(const char* why);
    void Debug(const std::string& what) const;
    bool Provides() const { return initialized_ && active_; }
    void SignedIn();
    void Flush();
    void SendCrashReports();
    void Keep(const char* name, const std::string& text, const char* what);
    void KeepBoard(const std::vector<ScoreEntry>& entries, bool top,
                   const std::map<std::string, std::string>& names);

    AnswerQueue& answers_;
    AccountSource& account_;
    OnlineSetup setup_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // callbacks hold it weakly
    bool initialized_ = false;
    bool active_ = false;
    bool debugLog_ = false;
    bool signedIn_ = false;
    bool stale_ = false;
    std::optional<ServerIdentity> identity_;
    std::shared_ptr<Call> signingIn_;  // the sign-in under way, if any
    CachedBoard board_;
    std::optional<PendingScore> awaitingRide_;  // reported in this ride; its file comes at its end
    std::vector<PendingScore> pending_;
    bool inFlight_ = false;
    double nextTry_ = 0;
    struct PictureSlot {
        bool requested = false;
        std::shared_ptr<const Pixmap> picture;
    };
    std::map<std::string, PictureSlot, std::less<>> pictures_;
};

}  // namespace engine::sdk

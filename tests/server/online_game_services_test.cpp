// The game's client of its own server (platform/sdk/online_game_services.h), in an engine
// whose SDK reaches a real beetle-server on loopback through the worker-thread transport:
// sign-in keeps its token in the data folder and the next start signs in with it; a report
// waits for its ride's recording, goes with it and is ranked; the two queries, profiles and
// pictures come from the server; with the server down a report waits in the data folder and
// the board is the last one kept, marked not current, and both come right once the server is
// back; a report sent again after a crash is not counted twice; crash reports go once.
// Here, beside the server's tests, since it needs the server and its process helper.
#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

#include "platform/backend/http/httplib_transport.h"
#include "platform/sdk/game_services.h"
#include "platform/sdk/online_files.h"
#include "platform/sdk/pending_scores.h"
#include "platform/sdk/sdk_hub.h"
#include "platform/store/temp_folder.h"
#include "server/server_process.h"
#include "support/engine_fixture.h"
#include "support/recorded_ride.h"

namespace {

using namespace engine::sdk;
using nlohmann::json;
using testing_support::ServerProcess;
using testing_support::TempFolder;

const std::string Board = AccountSettings{}.leaderboardId;

class OnlineClient : public testing_support::EngineTest {
  protected:
    static const std::string& Ride() {
        static const std::string ride =
            testing_support::RecordRide(3, beetle::OfferChoice::Decline);
        return ride;
    }
    void StartServer(int port = 0) {
        std::vector<std::string> extra;
        if (port) extra = {"--listen", "127.0.0.1:" + std::to_string(port)};
        server_ = std::make_unique<ServerProcess>(serverData_.path().string(), extra);
        ASSERT_GT(server_->port(), 0);
        port_ = server_->port();
    }
    // A fresh engine (a new start of the game) on the data folder, reaching the server.
    void StartGame() {
        engine::EngineSetup setup;
        setup.sdk.dataFolder = data_.path();
        setup.sdk.serverUrl = "http://127.0.0.1:" + std::to_string(port_);
        setup.sdk.http = std::make_shared<engine::HttplibTransport>(1, 10);
        Recreate(std::move(setup));
    }
    // Frames until `done`, with the worker's real time between them (bounded, not timed).
    template <typename Done>
    bool StepUntil(Done done) {
        for (int i = 0; i < 3000 && !done(); ++i) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
    OnlineGameServices& Online() {
        return dynamic_cast<OnlineGameServices&>(engine().sdk().gameServicesProvider());
    }
    void SignIn() {
        ASSERT_FALSE(GameServices::Initialize());
        GameServices::Activate();
        int answers = 0;
        bool ok = false;
        GameServices::Authenticate([&](bool success, const std::string&) {
            ok = success;
            ++answers;
        });
        ASSERT_TRUE(StepUntil([&] { return answers > 0; }));
        ASSERT_TRUE(ok);
        EXPECT_EQ(answers, 1);
    }
    // A report made in a ride, then the ride's end hands its recording over.
    void ReportRide(std::int64_t score, const std::string& file) {
        bool answered = false;
        GameServices::ReportScore(score, Board, [&](bool) { answered = true; });
        ASSERT_TRUE(StepUntil([&] { return answered; }));
        engine().sdk().RideFinished(file);
    }
    ScoreData Query(LeaderboardStart start, int rows) {
        ScoreData got;
        bool answered = false;
        GameServices::LoadScores({Board, start, rows}, [&](const ScoreData& d) {
            got = d;
            answered = true;
        });
        EXPECT_TRUE(StepUntil([&] { return answered; }));
        return got;
    }
    // How many times the server answered this route with this status.
    int Answered(const std::string& route, int status) {
        const std::string text = server_->Call("GET", "/metrics").body;
        const std::string key = "beetle_requests_total{route=\"" + route + "\",status=\"" +
                                std::to_string(status) + "\"} ";
        const auto at = text.find(key);
        return at == std::string::npos ? 0 : std::stoi(text.substr(at + key.size()));
    }

    TempFolder serverData_;
    TempFolder data_;
    std::unique_ptr<ServerProcess> server_;
    int port_ = 0;
};

TEST_F(OnlineClient, SignsInOnceKeepsTheTokenAndRanksAReportWithItsRide) {
    const std::string& ride = Ride();
    ASSERT_FALSE(ride.empty());
    StartServer();
    StartGame();
    SignIn();
    const UserProfile me = GameServices::LocalUser();
    EXPECT_EQ(me.id.size(), 16u);
    EXPECT_FALSE(me.userName.empty());
    const auto kept = LoadServerIdentity(data_.path());
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->id, me.id);
    EXPECT_EQ(kept->token.size(), 64u);

    // The next start signs in with the kept token: the same player, no new one.
    StartGame();
    SignIn();
    EXPECT_EQ(GameServices::LocalUser().id, me.id);
    EXPECT_EQ(Answered("/v1/players", 201), 1);

    ReportRide(1, ride);
    ASSERT_TRUE(StepUntil([&] { return Online().pending().empty() && !Online().sending(); }));
    EXPECT_EQ(Answered("/v1/scores", 201), 1);

    const ScoreData top = Query(LeaderboardStart::TopScores, 3);
    ASSERT_TRUE(top.valid);
    ASSERT_EQ(top.scores.size(), 1u);
    EXPECT_EQ(top.scores[0].userId, me.id);
    EXPECT_EQ(top.scores[0].rank, 1);
    EXPECT_GT(top.scores[0].value, 1) << "the server's replayed score, not the one reported";
    EXPECT_TRUE(top.playerScore);
    const ScoreData around = Query(LeaderboardStart::PlayerCentered, 11);
    ASSERT_EQ(around.scores.size(), 1u);
    EXPECT_FALSE(GameServices::Provider().BoardIsStale());

    std::vector<UserProfile> profiles;
    bool loaded = false;
    GameServices::LoadUsers({me.id, me.id}, [&](const std::vector<UserProfile>& p) {
        profiles = p;
        loaded = true;
    });
    ASSERT_TRUE(StepUntil([&] { return loaded; }));
    ASSERT_EQ(profiles.size(), 1u);
    EXPECT_EQ(profiles[0].userName, me.userName);
    EXPECT_EQ(profiles[0].image(), nullptr) << "the first read starts the download";
    ASSERT_TRUE(StepUntil([&] { return profiles[0].image() != nullptr; }));
    EXPECT_EQ(profiles[0].image()->width(), 128);
    EXPECT_EQ(profiles[0].image()->height(), 128);
}

TEST_F(OnlineClient, OfflineAReportWaitsAndTheBoardIsTheLastOneUntilTheServerIsBack) {
    const std::string& ride = Ride();
    ASSERT_FALSE(ride.empty());
    StartServer();
    StartGame();
    SignIn();
    const std::string me = GameServices::LocalUser().id;
    const ScoreData before = Query(LeaderboardStart::TopScores, 3);
    ASSERT_TRUE(before.valid);
    EXPECT_TRUE(before.scores.empty());

    ASSERT_EQ(server_->Stop(), 0);
    ReportRide(1, ride);
    ASSERT_TRUE(StepUntil([&] { return !Online().sending(); }));
    ASSERT_EQ(Online().pending().size(), 1u) << "kept for later";
    std::string problem;
    EXPECT_EQ(LoadPendingScores(data_.path(), problem).size(), 1u) << "in the data folder";
    const ScoreData offline = Query(LeaderboardStart::TopScores, 3);
    EXPECT_TRUE(offline.valid);
    EXPECT_TRUE(offline.scores.empty()) << "the list it had";
    EXPECT_TRUE(GameServices::Provider().BoardIsStale());

    // A new start while the server is still away signs in from the kept token.
    StartGame();
    SignIn();
    EXPECT_EQ(GameServices::LocalUser().id, me);
    EXPECT_EQ(Online().pending().size(), 1u);

    // Back on its port: the waiting report goes on a later try, once.
    StartServer(port_);
    ASSERT_TRUE(StepUntil([&] { return Online().pending().empty() && !Online().sending(); }));
    EXPECT_EQ(Answered("/v1/scores", 201), 1);
    EXPECT_TRUE(LoadPendingScores(data_.path(), problem).empty());
    const ScoreData after = Query(LeaderboardStart::TopScores, 3);
    ASSERT_EQ(after.scores.size(), 1u);
    EXPECT_EQ(after.scores[0].userId, me);
    EXPECT_FALSE(GameServices::Provider().BoardIsStale());

    // A crash after the send, before the answer, leaves the report in the folder: the next
    // start sends it again, and the server knows the ride and counts nothing.
    std::vector<PendingScore> again;
    AddPending(again, {me, 1, ride, std::nullopt});
    ASSERT_EQ(SavePendingScores(data_.path(), again), "");
    StartGame();
    SignIn();
    ASSERT_TRUE(StepUntil([&] { return Online().pending().empty() && !Online().sending(); }));
    EXPECT_EQ(Answered("/v1/scores", 201), 1);
    EXPECT_EQ(Answered("/v1/scores", 200), 1);
    EXPECT_EQ(Query(LeaderboardStart::TopScores, 3).scores.size(), 1u);
}

TEST_F(OnlineClient, AReportWithoutItsOwnRidesRecordingIsNotSent) {
    const std::string& ride = Ride();
    ASSERT_FALSE(ride.empty());
    StartServer();
    StartGame();
    SignIn();
    const int warningsBefore = engine().log().Count(engine::LogLevel::Warning);
    // Made outside a ride: the next ride's start lets it go, and that ride's file is not its.
    bool answered = false;
    GameServices::ReportScore(7, Board, [&](bool) { answered = true; });
    ASSERT_TRUE(StepUntil([&] { return answered; }));
    engine().sdk().RideStarted();
    engine().sdk().RideFinished(ride);
    // Made in a ride whose recording was given up.
    answered = false;
    GameServices::ReportScore(8, Board, [&](bool) { answered = true; });
    ASSERT_TRUE(StepUntil([&] { return answered; }));
    engine().sdk().RideFinished("");
    Step(30);
    EXPECT_TRUE(Online().pending().empty());
    EXPECT_FALSE(Online().sending());
    EXPECT_EQ(Answered("/v1/scores", 201) + Answered("/v1/scores", 422), 0) << "nothing sent";
    EXPECT_EQ(engine().log().Count(engine::LogLevel::Warning), warningsBefore + 2)
        << "each one named";

    // The next ride's own report goes with its own file.
    engine().sdk().RideStarted();
    ReportRide(1, ride);
    ASSERT_TRUE(StepUntil([&] { return Online().pending().empty() && !Online().sending(); }));
    EXPECT_EQ(Answered("/v1/scores", 201), 1);
}

TEST_F(OnlineClient, CrashReportsInTheDataFolderGoOnceAfterSignIn) {
    StartServer();
    std::filesystem::create_directories(data_.path() / "crash-reports");
    data_.Write("crash-reports/crash-1.txt", "signal 11\nbacktrace ...\n");
    StartGame();
    SignIn();
    const auto sent = data_.path() / "crash-reports" / "crash-1.txt.sent";
    ASSERT_TRUE(StepUntil([&] { return std::filesystem::exists(sent); }));
    EXPECT_FALSE(std::filesystem::exists(data_.path() / "crash-reports" / "crash-1.txt"));
    StartGame();
    SignIn();
    Step(30);
    EXPECT_EQ(Answered("/v1/crash-reports", 201), 1);
}

TEST_F(OnlineClient, OnlyAnHttpAddressMakesTheClient) {
    const struct {
        const char* url;
        bool ok;
    } cases[] = {{"http://127.0.0.1:8081", true},
                 {"http://localhost:1", true},
                 {"https://127.0.0.1:8081", false},
                 {"http://127.0.0.1", false},
                 {"http://127.0.0.1:0", false},
                 {"http://127.0.0.1:65536", false},
                 {"http://a b:80", false},
                 {"http://127.0.0.1:80/v1", false},
                 {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(IsServerUrl(c.url), c.ok);
    }
}

}  // namespace

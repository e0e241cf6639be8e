// Two players meet on the game's own server: two game processes (headless autoplay, their
// own seeds and data folders, the offers taken so each score is doubled) report to one
// beetle-server; each one's menu leaderboard then shows both players. And a report made while
// the server is down waits in the data folder and reaches the server once it is back, once.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/sdk/pending_scores.h"
#include "platform/store/temp_folder.h"
#include "server/server_process.h"
#include "support/trace_lines.h"

namespace {

using nlohmann::json;
using testing_support::ServerProcess;
using testing_support::TempFolder;

// Runs the game program with these arguments, its output thrown away; its exit code.
int RunGame(const std::vector<std::string>& args) {
    std::vector<std::string> all = {BEETLE_PROGRAM};
    all.insert(all.end(), args.begin(), args.end());
    const pid_t pid = fork();
    if (pid == 0) {
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        std::vector<char*> argv;
        for (auto& a : all)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct Player {
    TempFolder folder;
    std::string data() const { return (folder / "data").string(); }
};

std::string Url(const ServerProcess& server) {
    return "http://127.0.0.1:" + std::to_string(server.port());
}

int Ride(const Player& p, const ServerProcess& server, int seed) {
    return RunGame({"--headless", "--autoplay", "--rides", "1", "--offers", "accept", "--ads",
                    "fill", "--seed", std::to_string(seed), "--data-dir", p.data(), "--server",
                    Url(server)});
}

// The menu started afresh, the leaderboard opened: the trace's last frame. A headless run's
// seconds pass faster than the server's answers come, so it stays a long while of its own.
json Menu(const Player& p, const ServerProcess& server) {
    p.folder.Write("menu.txt", "1.5 tap GearButton\n3 tap LeaderboardButton\n60 quit\n");
    const std::string trace = (p.folder / "menu.jsonl").string();
    EXPECT_EQ(RunGame({"--headless", "--scene", "OpeningScene", "--script",
                       (p.folder / "menu.txt").string(), "--data-dir", p.data(), "--server",
                       Url(server), "--trace", trace}),
              0);
    const auto frames = testing_support::ReadTrace(trace);
    return frames.empty() ? json::object() : frames.back();
}

json Get(const ServerProcess& server, const std::string& path) {
    const auto answer = server.Call("GET", path);
    EXPECT_EQ(answer.status, 200) << path << ": " << answer.body;
    return json::parse(answer.body, nullptr, false);
}

TEST(OnlineLeaderboard, TwoPlayersDoubledScoresReachOneServerAndEachMenuShowsBoth) {
    TempFolder serverData;
    ServerProcess server(serverData.path().string());
    ASSERT_GT(server.port(), 0);
    Player a, b;
    ASSERT_EQ(Ride(a, server, 5), 0);
    ASSERT_EQ(Ride(b, server, 8), 0);

    for (const Player* p : {&a, &b}) {
        const json menu = Menu(*p, server);
        ASSERT_TRUE(menu.contains("boardNames")) << menu;
        // Both on the server's board, with their doubled, verified scores.
        const json top = Get(server, "/v1/leaderboard/top?count=10");
        ASSERT_EQ(top["entries"].size(), 2u) << top;
        for (const json& e : top["entries"]) {
            SCOPED_TRACE(e.dump());
            bool named = false;
            for (const json& n : menu["boardNames"])
                if (n == e["name"]) named = true;
            EXPECT_TRUE(named) << "the menu shows " << menu["boardNames"];
        }
        EXPECT_EQ(menu.value("boardNotCurrent", true), false);
    }
    // Each ride counted once, whether its answer came before its run ended or its report went
    // again at the next start.
    const std::string metrics = server.Call("GET", "/metrics").body;
    EXPECT_NE(metrics.find("beetle_requests_total{route=\"/v1/scores\",status=\"201\"} 2"),
              std::string::npos)
        << metrics;
}

TEST(OnlineLeaderboard, AReportMadeWhileTheServerIsDownGoesOnceWhenItIsBack) {
    TempFolder serverData;
    auto server = std::make_unique<ServerProcess>(serverData.path().string());
    ASSERT_GT(server->port(), 0);
    const int port = server->port();
    Player c;
    // Signed in while the server is there; then it goes, and the ride is played without it.
    Menu(c, *server);
    ASSERT_EQ(server->Stop(), 0);
    const std::vector<std::string> listen = {"--listen", "127.0.0.1:" + std::to_string(port)};
    {
        // The ride's process sees nobody on the port.
        ServerProcess placeholder(serverData.path().string(), listen);
        ASSERT_EQ(placeholder.Stop(), 0);
        ASSERT_EQ(Ride(c, placeholder, 11), 0);
    }
    std::string problem;
    ASSERT_EQ(engine::sdk::LoadPendingScores(c.folder / "data", problem).size(), 1u)
        << "the report waits in the data folder";

    server = std::make_unique<ServerProcess>(serverData.path().string(), listen);
    ASSERT_EQ(server->port(), port);
    // A headless menu runs its seconds faster than the server answers: the run may end before
    // the acknowledgement, and the next start sends the report again, which the server knows.
    Menu(c, *server);
    Menu(c, *server);
    EXPECT_TRUE(engine::sdk::LoadPendingScores(c.folder / "data", problem).empty());
    const json top = Get(*server, "/v1/leaderboard/top?count=10");
    ASSERT_EQ(top["entries"].size(), 1u) << top;
    const auto scores = [&] {
        const std::string metrics = server->Call("GET", "/metrics").body;
        std::string lines;
        for (const char* status : {"200", "201"}) {
            const std::string key = "beetle_requests_total{route=\"/v1/scores\",status=\"" +
                                    std::string(status) + "\"} ";
            const auto at = metrics.find(key);
            lines += status + std::string("=") +
                     (at == std::string::npos ? "0" : metrics.substr(at + key.size(), 1)) + " ";
        }
        return lines;
    };
    const std::string sent = scores();
    EXPECT_NE(sent.find("201=1"), std::string::npos) << "counted once: " << sent;
    // Acknowledged now: a further start sends nothing.
    Menu(c, *server);
    EXPECT_EQ(scores(), sent);
}

}  // namespace

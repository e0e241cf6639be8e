// beetle-server against each store with a big board: the board seeded straight through the
// store (a million ranked players, in bulk), then the real server process on it and 64 client
// threads reading the two queries the menu makes (top and around a player, count 10), timing
// each answer: p50 and p99. Then writes: sign-ins under the same 64 clients (Redis with its
// append-only file synced on every write, and for the figure's sake without), and verified
// submissions (a new player each, a real ride), per second of wall time and per second of the
// server's CPU: submissions a second a core. Redis's memory a player from INFO memory.
//
// Every phase is bounded in requests and in seconds. --brief (ctest's smoke run) seeds 10,000
// players and makes a few requests a phase. Both stores run unless --store sqlite|redis.
// Release build; the clients share the machine with the server (pin both with taskset).
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/driver/driven_run.h"
#include "content/game_scenes.h"
#include "platform/replay/ride_shelf.h"
#include "platform/store/durable_file.h"
#include "platform/store/temp_folder.h"
#include "scenes/scene_names.h"
#include "server/name_words.h"
#include "server/redis_process.h"
#include "server/redis_store.h"
#include "server/server_process.h"
#include "server/sqlite_store.h"

namespace {

using Clock = std::chrono::steady_clock;
using testing_support::RedisProcess;
using testing_support::ServerProcess;
using testing_support::TempFolder;

struct Settings {
    bool brief = false;
    std::size_t players = 1000000;
    int clients = 64;
    int readsEach = 200;    // a client's requests in a read phase
    int signInsEach = 100;  // in the sign-in phase
    int submissions = 240;  // verified rides in all
    double phaseSeconds = 15;
    int verifiers = 4;
    std::vector<std::string> stores = {"sqlite", "redis"};
};

struct Phase {
    std::vector<double> ms;  // each answered request's time
    int failed = 0;          // answered otherwise than 2xx, or not at all
    double seconds = 0;

    double Percentile(double q) const {
        if (ms.empty()) return 0;
        std::vector<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        return sorted[std::min(sorted.size() - 1, static_cast<std::size_t>(q * sorted.size()))];
    }
    double PerSecond() const { return seconds > 0 ? ms.size() / seconds : 0; }
};

// `clients` threads, each making up to `each` calls (`call` answers the HTTP status), all of
// them stopping once `bound` seconds have gone.
Phase Run(int clients, int each, double bound, const std::function<int(int client, int i)>& call) {
    Phase phase;
    std::mutex lock;
    const auto start = Clock::now();
    const auto until = start + std::chrono::duration<double>(bound);
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
        threads.emplace_back([&, c] {
            std::vector<double> mine;
            int failed = 0;
            for (int i = 0; i < each && Clock::now() < until; ++i) {
                const auto at = Clock::now();
                const int status = call(c, i);
                const std::chrono::duration<double, std::milli> took = Clock::now() - at;
                if (status >= 200 && status < 300) {
                    mine.push_back(took.count());
                } else {
                    ++failed;
                }
            }
            std::lock_guard hold(lock);
            phase.ms.insert(phase.ms.end(), mine.begin(), mine.end());
            phase.failed += failed;
        });
    }
    for (auto& t : threads)
        t.join();
    phase.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return phase;
}

// The server's CPU so far (user and system), in seconds.
double CpuSeconds(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const auto close = text.rfind(')');
    if (close == std::string::npos) return 0;
    std::vector<std::string> fields;
    std::size_t at = close + 2;
    while (at < text.size()) {
        const auto end = std::min(text.find(' ', at), text.size());
        fields.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    // After the name: state is field 3, utime 14, stime 15.
    if (fields.size() < 13) return 0;
    const double ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
    return (std::stod(fields[11]) + std::stod(fields[12])) / ticks;
}

std::string SeededId(std::size_t i) {
    char id[17];
    std::snprintf(id, sizeof id, "%016llx", 0x5eed000000000000ull + i);
    return id;
}

// The board: scores spread over 0 to 3,000,000 with a few ties, seeded in batches.
double Seed(server::Store& store, std::size_t players) {
    const auto start = Clock::now();
    constexpr std::size_t Batch = 50000;
    std::vector<server::RankedPlayer> batch;
    for (std::size_t at = 0; at < players; at += Batch) {
        batch.clear();
        for (std::size_t i = at; i < std::min(players, at + Batch); ++i) {
            char hash[65];
            std::snprintf(hash, sizeof hash, "%064zx", i);
            batch.push_back({{SeededId(i), server::NameFromWords(i * 0x9E3779B97F4A7C15ull)},
                             hash,
                             static_cast<std::int64_t>((i * 2654435761ull) % 3000000),
                             1766700000000});
        }
        if (store.AddRankedPlayers(batch) != server::StoreStatus::Ok) {
            std::fprintf(stderr, "server_bench: the store took no board\n");
            return -1;
        }
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::string RecordRide() {
    TempFolder folder;
    beetle::DrivenRun run;
    run.registerScenes = beetle::RegisterGameScenes;
    run.startScene = beetle::AgeSelectSceneName;
    run.seed = 7;
    run.rides = 1;
    run.autoplay = true;
    run.dataDir = folder.path().string();
    beetle::RunDriven(run);
    return engine::ReadSmallFile(folder / engine::LastRideName, engine::RideLimits::MaxFileBytes)
        .text;
}

std::int64_t InfoField(const RedisProcess& redis, const std::string& field) {
    const std::string info = redis.Ask({"INFO", "memory"});
    const auto at = info.find(field + ":");
    return at == std::string::npos ? -1 : std::atoll(info.c_str() + at + field.size() + 1);
}

std::uintmax_t FolderBytes(const std::filesystem::path& folder) {
    std::uintmax_t bytes = 0;
    std::error_code ec;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder, ec))
        if (e.is_regular_file(ec)) bytes += e.file_size(ec);
    return bytes;
}

std::string Token(const std::string& body) {
    const auto at = body.find("\"token\":\"");
    return at == std::string::npos ? std::string() : body.substr(at + 9, 64);
}

void Report(const char* store, const char* what, const Phase& phase) {
    std::printf(
        "%-6s %-34s p50 %8.2f ms  p99 %8.2f ms  %8.0f /s  (%zu answered, %d failed, %.1f s)\n",
        store, what, phase.Percentile(0.5), phase.Percentile(0.99), phase.PerSecond(),
        phase.ms.size(), phase.failed, phase.seconds);
    std::fflush(stdout);
}

int Bench(const Settings& s, const std::string& which, const std::string& ride) {
    TempFolder folder;
    std::unique_ptr<RedisProcess> redis;
    std::unique_ptr<server::Store> store;
    std::string error;
    std::vector<std::string> args = {"--verifiers", std::to_string(s.verifiers)};
    std::int64_t memoryBefore = 0;
    if (which == "redis") {
        redis = std::make_unique<RedisProcess>(folder.path().string());
        if (!redis->error().empty()) {
            std::fprintf(stderr, "server_bench: %s\n", redis->error().c_str());
            return 1;
        }
        memoryBefore = InfoField(*redis, "used_memory");
        store = server::RedisStore::Open(redis->url(), error);
        args.insert(args.end(), {"--store", redis->url()});
    } else {
        const std::string path = (folder / "board.sqlite").string();
        store = server::SqliteStore::Open(path, error);
        args.insert(args.end(), {"--store", "sqlite:" + path});
    }
    if (!store) {
        std::fprintf(stderr, "server_bench: %s\n", error.c_str());
        return 1;
    }
    // The board is the bench's setup, not its figure: Redis syncs its file once a second for it.
    if (redis) redis->Ask({"CONFIG", "SET", "appendfsync", "everysec"});
    const double seeded = Seed(*store, s.players);
    if (seeded < 0) return 1;
    store.reset();
    if (redis) redis->Ask({"CONFIG", "SET", "appendfsync", "always"});
    std::printf("%-6s seeded %zu ranked players in %.1f s\n", which.c_str(), s.players, seeded);
    if (redis) {
        const std::int64_t memory = InfoField(*redis, "used_memory");
        std::printf(
            "%-6s memory %.0f bytes a player (used_memory %.1f MB), append-only file "
            "%.0f bytes a player\n",
            which.c_str(), static_cast<double>(memory - memoryBefore) / s.players, memory / 1e6,
            static_cast<double>(FolderBytes(folder / "appendonlydir")) / s.players);
        const std::string id = SeededId(s.players / 2);
        char hash[65];
        std::snprintf(hash, sizeof hash, "%064zx", s.players / 2);
        std::printf("%-6s of which a player's hash %s, token %s, rides %s bytes\n", which.c_str(),
                    redis->Ask({"MEMORY", "USAGE", "beetle:player:" + id}).c_str(),
                    redis->Ask({"MEMORY", "USAGE", std::string("beetle:token:") + hash}).c_str(),
                    redis->Ask({"MEMORY", "USAGE", "beetle:rides:" + id}).c_str());
    } else {
        std::printf("%-6s file %.0f bytes a player\n", which.c_str(),
                    static_cast<double>(FolderBytes(folder.path())) / s.players);
    }

    TempFolder data;
    const ServerProcess server(data.path().string(), args);
    if (server.port() <= 0) {
        std::fprintf(stderr, "server_bench: the server did not start\n");
        return 1;
    }
    const Phase top = Run(s.clients, s.readsEach, s.phaseSeconds, [&](int, int) {
        return server.Call("GET", "/v1/leaderboard/top?count=10").status;
    });
    Report(which.c_str(), "top (count 10)", top);
    const Phase around = Run(s.clients, s.readsEach, s.phaseSeconds, [&](int c, int i) {
        // Players all over the board, a different one each time.
        const std::size_t player =
            (static_cast<std::size_t>(c) * 7919 + static_cast<std::size_t>(i) * 104729) % s.players;
        return server.Call("GET", "/v1/leaderboard/around/" + SeededId(player) + "?count=10")
            .status;
    });
    Report(which.c_str(), "around (count 10)", around);
    // Writes: one client alone pays each sync in full; 64 share theirs (Redis syncs once for
    // all the writes of one turn of its loop).
    const auto signIn = [&](int, int) { return server.Call("POST", "/v1/players").status; };
    const auto signIns = [&](const char* sync) {
        Report(which.c_str(), (std::string("sign-in, 1 client, ") + sync).c_str(),
               Run(1, s.signInsEach * 4, s.phaseSeconds / 3, signIn));
        Report(which.c_str(), (std::string("sign-in, 64 clients, ") + sync).c_str(),
               Run(s.clients, s.signInsEach, s.phaseSeconds, signIn));
    };
    signIns("sync each");
    if (redis) {
        redis->Ask({"CONFIG", "SET", "appendfsync", "everysec"});
        signIns("sync 1/s");
        redis->Ask({"CONFIG", "SET", "appendfsync", "always"});
    }

    // Verified rides: more clients than verifiers, so that none waits idle.
    const int clients = s.verifiers * 2;
    const double cpuBefore = CpuSeconds(server.pid());
    std::atomic<int> refused{0};
    const Phase rides =
        Run(clients, (s.submissions + clients - 1) / clients, s.phaseSeconds * 4, [&](int, int) {
            const testing_support::HttpAnswer made = server.Call("POST", "/v1/players");
            const int status = server
                                   .Call("POST", "/v1/scores", ride,
                                         {{"Authorization", "Bearer " + Token(made.body)},
                                          {"Content-Type", "application/octet-stream"}})
                                   .status;
            if (status != 201) ++refused;
            return status;
        });
    const double cpu = CpuSeconds(server.pid()) - cpuBefore;
    Report(which.c_str(), "verified submission", rides);
    std::printf(
        "%-6s verified submissions: %.1f /s with %d verifiers, %.1f a second of the "
        "server's CPU (%.1f s of CPU for %zu)\n",
        which.c_str(), rides.PerSecond(), s.verifiers, cpu > 0 ? rides.ms.size() / cpu : 0, cpu,
        rides.ms.size());
    std::fflush(stdout);
    return refused > 0 ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    Settings s;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--brief") {
            s.brief = true;
            s.players = 10000;
            s.readsEach = 5;
            s.signInsEach = 2;
            s.submissions = 4;
            s.phaseSeconds = 5;
        } else if (arg == "--store" && i + 1 < argc) {
            s.stores = {argv[++i]};
        } else if (arg == "--players" && i + 1 < argc) {
            s.players = static_cast<std::size_t>(std::atoll(argv[++i]));
        } else {
            std::fprintf(stderr,
                         "usage: server_bench [--brief] [--store sqlite|redis] [--players N]\n");
            return 2;
        }
    }
    const std::string ride = RecordRide();
    if (ride.empty()) {
        std::fprintf(stderr, "server_bench: no ride was recorded\n");
        return 1;
    }
    std::printf("%zu players, %d clients, %u hardware threads\n", s.players, s.clients,
                std::thread::hardware_concurrency());
    int failed = 0;
    for (const auto& which : s.stores)
        failed |= Bench(s, which, ride);
    return failed;
}

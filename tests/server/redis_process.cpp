/*
 * Runs a redis-server child for the tests on a loopback port, with its data and log in the
 * caller's folder. The constructor finds the program and launches it, trying up to three ports; a
 * launch forks, then asks PING until the child answers, ends or runs out of time. Stopping and
 * killing differ only in the signal, and a later start reuses the same port and folder, so the
 * data and the address carry over. A failed launch leaves its reason in `error_`, and a positive
 * `pid_` marks a child still to be ended and waited for.
 */
#include "server/redis_process.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <hiredis/hiredis.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>

namespace testing_support {
namespace {

// A port nobody listens on now: the kernel's pick for a socket bound to port 0.
int FreePort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    // Any failure gives 0, which `Launch` turns into its "no free port" error.
    if (fd < 0) return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    close(fd);
    return port;
}

std::string FindProgram(const char* name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    std::size_t at = 0;
    // The `<=` lets an empty last entry be tried too. For "/usr/bin:/bin", 13 characters long, the
    // entries start at 0 and 9; then `at` becomes 14 and the loop ends.
    while (at <= dirs.size()) {
        const std::size_t end = std::min(dirs.find(':', at), dirs.size());
        const std::filesystem::path candidate =
            std::filesystem::path(dirs.substr(at, end - at)) / name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
        at = end + 1;
    }
    return {};
}

// Lets `Ask` close its connection on every return path.
struct ContextFree {
    void operator()(redisContext* c) const { redisFree(c); }
};

}  // namespace

RedisProcess::RedisProcess(std::string dir) : dir_(std::move(dir)) {
    program_ = FindProgram("redis-server");
    if (program_.empty()) {
        error_ =
            "redis-server is not installed: the Redis cases need Debian's redis-server "
            "(scripts/install-deps installs it)";
        return;
    }
    // Another process may take the port between the pick and the start: pick again then.
    for (int attempt = 0; attempt < 3; ++attempt) {
        port_ = FreePort();
        if (Launch()) return;
    }
}

RedisProcess::~RedisProcess() {
    End(SIGTERM);
}

void RedisProcess::Stop() {
    End(SIGTERM);
}

// Gives the server no chance to shut down in order, as in a crash; writes it had answered are
// still in the append-only file for the next `Start`.
void RedisProcess::Kill() {
    End(SIGKILL);
}

bool RedisProcess::Start() {
    if (program_.empty()) return false;
    // The old child must be gone first, since both would need the same port and files.
    End(SIGTERM);
    return Launch();
}

void RedisProcess::End(int signal) {
    // Without this check, `kill` with 0 or -1 would signal the test's own process group or every
    // process it may reach.
    if (pid_ <= 0) return;
    kill(pid_, signal);
    int status = 0;
    // Waiting reaps the child and makes sure it has let go of its port and files before the caller
    // goes on.
    waitpid(pid_, &status, 0);
    pid_ = -1;
}

bool RedisProcess::Launch() {
    error_.clear();
    if (port_ <= 0) {
        error_ = "no free port on 127.0.0.1";
        return false;
    }
    const std::string log = (std::filesystem::path(dir_) / "redis.log").string();
    // Syncing on every write lets data outlive a SIGKILL, with snapshots turned off by the empty
    // `--save`. Without daemonizing, the server stays the direct child, so `pid_` is the process
    // to signal and wait for.
    std::vector<std::string> args = {program_,
                                     "--port",
                                     std::to_string(port_),
                                     "--bind",
                                     "127.0.0.1",
                                     "--dir",
                                     dir_,
                                     "--appendonly",
                                     "yes",
                                     "--appendfsync",
                                     "always",
                                     "--save",
                                     "",
                                     "--daemonize",
                                     "no"};
    pid_ = fork();
    if (pid_ == 0) {
        // Goes with the test's process, however that ends.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (out >= 0) {
            dup2(out, STDOUT_FILENO);
            dup2(out, STDERR_FILENO);
        }
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // `_exit` skips the exit handlers and the buffered output copied from the test process,
        // which would otherwise run and print twice.
        _exit(127);
    }
    if (pid_ < 0) {
        error_ = "cannot start redis-server";
        return false;
    }
    // Up when it answers PING (not while it loads its file: that answers LOADING).
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < until) {
        int status = 0;
        // Checked before each PING, so a server that dies at once, say on a taken port, fails now
        // and not after 20 seconds. The child is already reaped here, so `pid_` is cleared to keep
        // `End` from signalling a reused number.
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            error_ = "redis-server on port " + std::to_string(port_) + " ended at its start (" +
                     log + ")";
            return false;
        }
        if (Ask({"PING"}) == "PONG") return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    error_ = "redis-server on port " + std::to_string(port_) + " never answered PING";
    End(SIGKILL);
    return false;
}

// Each call opens its own connection, so it works across restarts. No connection, no reply and a
// nil reply all give an empty string; an error reply gives its text, and an array of "a" and 3
// gives "a\n3\n".
std::string RedisProcess::Ask(const std::vector<std::string>& args) const {
    std::unique_ptr<redisContext, ContextFree> c(
        redisConnectWithTimeout("127.0.0.1", port_, timeval{1, 0}));
    if (!c || c->err) return {};
    redisSetTimeout(c.get(), timeval{5, 0});
    std::vector<const char*> argv;
    std::vector<std::size_t> lengths;
    for (const auto& a : args) {
        argv.push_back(a.data());
        lengths.push_back(a.size());
    }
    auto* reply = static_cast<redisReply*>(
        redisCommandArgv(c.get(), static_cast<int>(argv.size()), argv.data(), lengths.data()));
    if (!reply) return {};
    auto text = [](const redisReply* r) -> std::string {
        if (r->type == REDIS_REPLY_INTEGER) return std::to_string(r->integer);
        if (r->str) return std::string(r->str, r->len);
        return {};
    };
    std::string out;
    if (reply->type == REDIS_REPLY_ARRAY) {
        for (std::size_t i = 0; i < reply->elements; ++i)
            out += text(reply->element[i]) + "\n";
    } else {
        out = text(reply);
    }
    freeReplyObject(reply);
    return out;
}

}  // namespace testing_support

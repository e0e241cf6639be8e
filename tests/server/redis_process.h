// A redis-server of a test's own: Debian's program on a free 127.0.0.1 port, its append-only
// file in the test's folder and synced on every write, stopped by its pid at the end (and with
// the test's process should that die first). Never the machine's default instance on 6379.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace testing_support {

class RedisProcess {
  public:
    // Starts one with its files in `dir`; check error() (empty when it answers PING).
    explicit RedisProcess(std::string dir);
    RedisProcess(const RedisProcess&) = delete;
    RedisProcess& operator=(const RedisProcess&) = delete;
    ~RedisProcess();

    const std::string& error() const { return error_; }
    int port() const { return port_; }
    std::string url() const { return "redis://127.0.0.1:" + std::to_string(port_); }

    // Stops it (SIGTERM) and waits; or kills it outright (SIGKILL), as a crash would.
    void Stop();
    void Kill();
    // Starts it again on the same port and files; false (error() says why) when it does not answer.
    bool Start();
    // One command's answer as text (an integer, a string or an error's message; an array's
    // elements a line each); empty when it does not answer.
    std::string Ask(const std::vector<std::string>& args) const;

  private:
    bool Launch();
    void End(int signal);

    std::string dir_;
    std::string program_;
    std::string error_;
    int port_ = 0;
    pid_t pid_ = -1;
};

}  // namespace testing_support

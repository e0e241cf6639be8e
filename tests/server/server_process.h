// A beetle-server process for the API tests: started on a loopback port it picks (the port
// read from its first line), stopped by its pid with SIGTERM; and a plain HTTP/1.1 client for
// 127.0.0.1 only, one connection a call, so the tests need no HTTP library of their own.
#pragma once

#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

namespace testing_support {

struct HttpAnswer {
    int status = 0;                              // 0: no answer
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;
};

class ServerProcess {
  public:
    // Starts the server with its data in `dataDir` and `extra` arguments; check port().
    ServerProcess(const std::string& dataDir, const std::vector<std::string>& extra = {});
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;
    ~ServerProcess();

    int port() const { return port_; }
    pid_t pid() const { return pid_; }
    // Stops the server and waits for it; its exit code (-1 when it did not exit by itself).
    int Stop();
    // Kills it outright (SIGKILL), as a crash or a power cut would, and waits for it.
    void Kill();

    HttpAnswer Call(const std::string& method, const std::string& path,
                    const std::string& body = "",
                    const std::vector<std::pair<std::string, std::string>>& headers = {}) const;

  private:
    pid_t pid_ = -1;
    int port_ = 0;
};

}  // namespace testing_support

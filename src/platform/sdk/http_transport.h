// How the game-services client reaches its server: one HTTP request, its answer handed to a
// callback that may run on another thread (the desktop's worker) or on this one later (the
// page's fetch). The client never waits on it; the backend folders implement it.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine::sdk {

struct HttpRequest {
    std::string method = "GET";
    std::string path;  // from the server's root, "/v1/..."
    std::vector<std::pair<std::string, std::string>> headers;
    std::string contentType;  // with a body
    std::string body;
};

struct HttpResponse {
    int status = 0;  // 0: the server was not reached (`error` says why)
    std::string body;
    std::string error;
};

class HttpTransport {
  public:
    virtual ~HttpTransport() = default;
    // `baseUrl` is "http://HOST:PORT". `done` runs once, on any thread, never inside Send.
    virtual void Send(const std::string& baseUrl, HttpRequest request,
                      std::function<void(HttpResponse)> done) = 0;
};

}  // namespace engine::sdk

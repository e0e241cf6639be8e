// HTTP requests to the game's server on a worker thread of their own (started by the first),
// one at a time in the order asked, through cpp-httplib's client: the frame that asks never waits.
// Its answers run the caller's callback on that worker. No TLS (a server behind a proxy is reached
// over it).
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "platform/sdk/http_transport.h"

namespace engine {

class HttplibTransport : public sdk::HttpTransport {
  public:
    // Seconds before a connection or an answer is given up.
    explicit HttplibTransport(double connectSeconds = 3, double answerSeconds = 20);
    HttplibTransport(const HttplibTransport&) = delete;
    HttplibTransport& operator=(const HttplibTransport&) = delete;
    // Answers what is still waiting as not reached, then stops the worker.
    ~HttplibTransport() override;

    void Send(const std::string& baseUrl, sdk::HttpRequest request,
              std::function<void(sdk::HttpResponse)> done) override;

  private:
    struct Job {
        std::string baseUrl;
        sdk::HttpRequest request;
        std::function<void(sdk::HttpResponse)> done;
    };
    void Work();
    sdk::HttpResponse Perform(const Job& job) const;

    double connectSeconds_;
    double answerSeconds_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace engine

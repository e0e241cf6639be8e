/*
 * Queues HTTP requests and performs them one by one on a worker thread. Send adds a job under the
 * mutex and wakes Work, which takes jobs from the front and runs each callback with the lock
 * released, so a callback can call Send without deadlock. A status of 0 with an error text means
 * no answer was had.
 */
#include "platform/backend/http/httplib_transport.h"

#include <httplib.h>
#include <chrono>
#include <utility>

namespace engine {

HttplibTransport::HttplibTransport(double connectSeconds, double answerSeconds)
    : connectSeconds_(connectSeconds), answerSeconds_(answerSeconds) {}

HttplibTransport::~HttplibTransport() {
    {
        const std::lock_guard lock(mutex_);
        // Set under the mutex, so the worker cannot miss it between testing its condition and
        // going to sleep.
        stopping_ = true;
    }
    wake_.notify_all();
    // Waits for a request already under way, which can take as long as its timeouts allow.
    if (worker_.joinable()) worker_.join();
}

void HttplibTransport::Send(const std::string& baseUrl, sdk::HttpRequest request,
                            std::function<void(sdk::HttpResponse)> done) {
    {
        const std::lock_guard lock(mutex_);
        jobs_.push_back({baseUrl, std::move(request), std::move(done)});
        // Started by the first request: a run that never reaches a server starts no thread.
        if (!worker_.joinable()) worker_ = std::thread([this] { Work(); });
    }
    wake_.notify_one();
}

void HttplibTransport::Work() {
    for (;;) {
        Job job;
        bool stopped = false;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            // Woken with an empty queue means stopping; while jobs remain, the loop goes on so
            // that each callback is still answered.
            if (jobs_.empty()) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
            stopped = stopping_;
        }
        if (stopped) {
            job.done({0, "", "the program is stopping"});
            continue;
        }
        job.done(Perform(job));
    }
}

sdk::HttpResponse HttplibTransport::Perform(const Job& job) const {
    httplib::Client client(job.baseUrl);
    // Keeps fractions of a second: 0.5 becomes 500000 microseconds.
    const auto seconds = [](double s) {
        return std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::duration<double>(s));
    };
    client.set_connection_timeout(seconds(connectSeconds_));
    client.set_read_timeout(seconds(answerSeconds_));
    client.set_write_timeout(seconds(answerSeconds_));
    httplib::Headers headers;
    for (const auto& [name, value] : job.request.headers)
        headers.emplace(name, value);
    const sdk::HttpRequest& r = job.request;
    if (r.method != "GET" && r.method != "POST" && r.method != "PATCH")
        return {0, "", "the method " + r.method + " is not sent"};
    const httplib::Result result = r.method == "GET" ? client.Get(r.path, headers)
                                   : r.method == "POST"
                                       ? client.Post(r.path, headers, r.body, r.contentType)
                                       : client.Patch(r.path, headers, r.body, r.contentType);
    // Empty only when no response came; an HTTP error such as 404 is passed on with its status.
    if (!result)
        return {0, "", "the server was not reached (" + httplib::to_string(result.error()) + ")"};
    return {result->status, result->body, ""};
}

}  // namespace engine

// A few worker threads that verify recordings side by side, each ride in an engine of its
// own, so that the HTTP workers wait for a verdict without playing rides themselves and the
// number of rides played at once stays bounded. Its queue holds at most one ride for each
// HTTP worker, as each waits for its verdict; the body and rate limits bound what comes in.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/score_verifier.h"

namespace server {

class VerifierPool {
  public:
    VerifierPool(ScoreVerifier& verifier, int threads);
    VerifierPool(const VerifierPool&) = delete;
    VerifierPool& operator=(const VerifierPool&) = delete;
    ~VerifierPool();  // finishes the rides queued, then stops

    std::future<Verdict> Submit(std::string recording, RideBounds bounds);

  private:
    struct Job {
        std::string recording;
        RideBounds bounds;
        std::promise<Verdict> verdict;
    };
    void Work();

    ScoreVerifier& verifier_;
    std::mutex lock_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace server

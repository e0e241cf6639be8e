/*
 * Runs submitted recordings through one shared verifier on a fixed set of threads and hands each
 * verdict back through the future that Submit returned.
 */
#include "server/verifier_pool.h"

namespace server {

VerifierPool::VerifierPool(ScoreVerifier& verifier, int threads) : verifier_(verifier) {
    for (int i = 0; i < threads; ++i)
        threads_.emplace_back([this] { Work(); });
}

VerifierPool::~VerifierPool() {
    {
        std::lock_guard hold(lock_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& t : threads_)
        t.join();
}

std::future<Verdict> VerifierPool::Submit(std::string recording, RideBounds bounds) {
    Job job{std::move(recording), bounds, {}};
    // Taken before the job moves into the queue, as the promise goes with it.
    auto verdict = job.verdict.get_future();
    {
        std::lock_guard hold(lock_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
    return verdict;
}

void VerifierPool::Work() {
    for (;;) {
        Job job;
        {
            std::unique_lock hold(lock_);
            wake_.wait(hold, [this] { return stopping_ || !jobs_.empty(); });
            // The wait ends on a stop or a job, so an empty queue here means stopping, and queued
            // jobs are still worked off first.
            if (jobs_.empty()) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        job.verdict.set_value(verifier_.Verify(job.recording, job.bounds));
    }
}

}  // namespace server

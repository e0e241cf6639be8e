// The server's counters for GET /metrics, in Prometheus' text format: requests by route and
// status, verifications by outcome with their durations, refusals by reason. Thread-safe;
// it keeps counts only (no request's content), for this process alone.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace server {

class Metrics {
  public:
    void CountRequest(const std::string& route, int status);
    void CountVerification(bool accepted, double seconds);
    // 422s and 429s, by the reason the answer gives.
    void CountRefusal(const std::string& reason);
    std::string Text() const;

  private:
    static constexpr std::array<double, 8> Buckets = {0.05, 0.1, 0.25, 0.5, 1, 2.5, 5, 10};
    mutable std::mutex lock_;
    std::map<std::pair<std::string, int>, std::uint64_t> requests_;
    std::map<std::string, std::uint64_t> refusals_;
    std::uint64_t accepted_ = 0;
    std::uint64_t rejected_ = 0;
    std::array<std::uint64_t, Buckets.size()> inBucket_{};
    std::uint64_t durations_ = 0;
    double durationSum_ = 0;
};

}  // namespace server

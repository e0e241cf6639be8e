/*
 * Counts events under one mutex and writes the totals out as Prometheus text. The Count methods
 * only add to the totals; Text reads them under the same lock, so a scrape never sees a
 * verification half counted, with its buckets raised but not its sum.
 */
#include "server/metrics.h"

#include <cstdio>

namespace server {
namespace {

// %g drops trailing zeros, so a bucket's label reads 0.05 or 10, not 0.050000.
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

}  // namespace

void Metrics::CountRequest(const std::string& route, int status) {
    std::lock_guard hold(lock_);
    // A pair seen for the first time starts at zero, so a route and status appear in the output
    // only once they have been counted.
    ++requests_[{route, status}];
}

void Metrics::CountVerification(bool accepted, double seconds) {
    std::lock_guard hold(lock_);
    ++(accepted ? accepted_ : rejected_);
    // Buckets are cumulative, as the format requires: a replay of 0.3 s adds to the 0.5, 1, 2.5, 5
    // and 10 buckets, and one of 12 s to none of them.
    for (std::size_t i = 0; i < Buckets.size(); ++i) {
        if (seconds <= Buckets[i]) ++inBucket_[i];
    }
    ++durations_;
    durationSum_ += seconds;
}

void Metrics::CountRefusal(const std::string& reason) {
    std::lock_guard hold(lock_);
    ++refusals_[reason];
}

std::string Metrics::Text() const {
    std::lock_guard hold(lock_);
    std::string out;
    out += "# HELP beetle_requests_total HTTP requests answered, by route and status.\n";
    out += "# TYPE beetle_requests_total counter\n";
    for (const auto& [key, count] : requests_) {
        out += "beetle_requests_total{route=\"" + key.first + "\",status=\"" +
               std::to_string(key.second) + "\"} " + std::to_string(count) + "\n";
    }
    out += "# HELP beetle_verifications_total Recordings replayed, by outcome.\n";
    out += "# TYPE beetle_verifications_total counter\n";
    out += "beetle_verifications_total{result=\"accepted\"} " + std::to_string(accepted_) + "\n";
    out += "beetle_verifications_total{result=\"refused\"} " + std::to_string(rejected_) + "\n";
    out += "# HELP beetle_verification_seconds Time to replay one recording.\n";
    out += "# TYPE beetle_verification_seconds histogram\n";
    for (std::size_t i = 0; i < Buckets.size(); ++i) {
        out += "beetle_verification_seconds_bucket{le=\"" + Number(Buckets[i]) + "\"} " +
               std::to_string(inBucket_[i]) + "\n";
    }
    // The +Inf bucket must equal the count, so both come from durations_, which also includes
    // replays slower than the largest bound.
    out += "beetle_verification_seconds_bucket{le=\"+Inf\"} " + std::to_string(durations_) + "\n";
    out += "beetle_verification_seconds_sum " + Number(durationSum_) + "\n";
    out += "beetle_verification_seconds_count " + std::to_string(durations_) + "\n";
    out += "# HELP beetle_refusals_total Submissions refused, by reason.\n";
    out += "# TYPE beetle_refusals_total counter\n";
    for (const auto& [reason, count] : refusals_) {
        out += "beetle_refusals_total{reason=\"" + reason + "\"} " + std::to_string(count) + "\n";
    }
    return out;
}

}  // namespace server

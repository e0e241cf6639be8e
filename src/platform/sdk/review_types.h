// The in-app review SDK's records: error codes, the ticket a request hands out, and what a
// request completes with. Plain values.
#pragma once

#include <cstdint>
#include <optional>

namespace engine::sdk {

enum class ReviewErrorCode { NoError, PlayStoreNotFound, InvalidRequest, InternalError };

// What a launch needs: valid for one launch.
struct ReviewInfo {
    std::uint64_t ticket = 0;
    bool operator==(const ReviewInfo&) const = default;
};

struct ReviewRequestResult {
    ReviewErrorCode error = ReviewErrorCode::NoError;
    std::optional<ReviewInfo> info;  // present exactly when there is no error
};

const char* ReviewErrorName(ReviewErrorCode code);

}  // namespace engine::sdk

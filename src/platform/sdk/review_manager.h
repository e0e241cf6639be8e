// The in-app review SDK's manager as game code holds it: request a review flow (a ticket),
// launch it. Both return operations that complete once, on the frame loop's thread in a later
// frame; a routine can co_await them. Holds nothing: it reaches the current engine's store.
#pragma once

#include "platform/sdk/operation.h"
#include "platform/sdk/review_types.h"

namespace engine::sdk {

class ReviewStore;

class ReviewManager {
  public:
    // Completes with an error code and, without error, a ticket.
    Operation<ReviewRequestResult> RequestReviewFlow() const;
    // Completes, with an error code, once the store's prompt has been dealt with.
    Operation<ReviewErrorCode> LaunchReviewFlow(const ReviewInfo& info) const;

    // The stand-in itself: settings and the rating card, for the window and tests.
    static ReviewStore& Store();
};

}  // namespace engine::sdk

/*
 * Forwards each call to the review store of the current engine, looked up afresh every time, so an
 * engine must be current whenever one is made.
 */
#include "platform/sdk/review_manager.h"

#include "platform/core/engine.h"
#include "platform/sdk/review_store.h"
#include "platform/sdk/sdk_hub.h"

namespace engine::sdk {

ReviewStore& ReviewManager::Store() {
    return Engine::Current().sdk().review();
}

Operation<ReviewRequestResult> ReviewManager::RequestReviewFlow() const {
    return Store().RequestReviewFlow();
}

Operation<ReviewErrorCode> ReviewManager::LaunchReviewFlow(const ReviewInfo& info) const {
    return Store().LaunchReviewFlow(info);
}

}  // namespace engine::sdk

#include "services/review_presenter.h"

#include "platform/core/shared_instance.h"

namespace beetle {

namespace sdk = engine::sdk;

engine::Ref<ReviewPresenter>& ReviewPresenter::Instance() {
    return engine::SharedInstance<ReviewPresenter>();
}

void ReviewPresenter::Awake() {
    engine::ClaimInstance(Instance(), *this);
    _reviewManager = sdk::ReviewManager{};
}

engine::Routine ReviewPresenter::RequestReviewFlow() {
    // The routine runs on the caller's object: the presenter is looked at afresh after the wait.
    const engine::Ref<ReviewPresenter> self(*this);
    const sdk::Operation<sdk::ReviewRequestResult> request = _reviewManager.RequestReviewFlow();
    co_await request;
    const sdk::ReviewRequestResult& result = request.Result();
    if (self && result.error == sdk::ReviewErrorCode::NoError && result.info)
        self->_playReviewInfo = *result.info;
}

engine::Routine ReviewPresenter::LaunchReviewFlowIfNecessary() {
    const engine::Ref<ReviewPresenter> self(*this);
    if (!_playReviewInfo) {
        UserFlowFinished();
        co_return;
    }
    const sdk::Operation<sdk::ReviewErrorCode> launch =
        _reviewManager.LaunchReviewFlow(*_playReviewInfo);
    co_await launch;
    if (!self) co_return;
    // Each ticket is used once, whether the prompt showed or not, and the caller goes on.
    self->_playReviewInfo.reset();
    self->UserFlowFinished();
}

void ReviewPresenter::UserFlowFinished() {
    OnFlowFinished.Invoke(*this);
}

}  // namespace beetle

#include "services/review_presenter.h"

#include "platform/core/shared_instance.h"

namespace beetle {

engine::Ref<ReviewPresenter> ReviewPresenter::Instance;

void ReviewPresenter::ResetStatics() {
    Instance.Reset();
}

void ReviewPresenter::Awake() {
    engine::ClaimInstance(Instance, *this);
}

engine::Routine ReviewPresenter::RequestReviewFlow() {
    const engine::Ref<ReviewPresenter> self(*this);
    co_await engine::NextFrame{};  // the store answers on a later frame
    if (self) self->_hasTicket = true;
}

engine::Routine ReviewPresenter::LaunchReviewFlowIfNecessary() {
    const engine::Ref<ReviewPresenter> self(*this);
    if (!_hasTicket) {
        UserFlowFinished();
        co_return;
    }
    co_await engine::NextFrame{};
    if (!self) co_return;
    self->_hasTicket = false;  // each ticket is used once, shown or not
    self->UserFlowFinished();
}

void ReviewPresenter::UserFlowFinished() {
    OnFlowFinished.Invoke(*this);
}

}  // namespace beetle

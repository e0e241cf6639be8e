// Asks the store for its rating prompt now and then: a ticket is prepared when a result screen
// opens, and the prompt is launched with it when the player leaves that screen; each ticket
// serves one launch. The buttons that leave wait for OnFlowFinished, which comes at once when
// there is no ticket. Shared instance of the ride scene: a ticket not used goes with it.
// Failures of the store are neither logged nor shown.
#pragma once

#include <optional>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/routine/routine.h"
#include "platform/sdk/review_manager.h"
#include "platform/sdk/review_types.h"

namespace beetle {

class ReviewPresenter : public engine::Component {
  public:
    // The current engine's one ReviewPresenter.
    static engine::Ref<ReviewPresenter>& Instance();

    // Raised with the presenter when the flow is over, or when there was nothing to show.
    engine::Event<ReviewPresenter&> OnFlowFinished;

    void Awake() override;

    // Both run as routines on the caller's object and end with it.
    engine::Routine RequestReviewFlow();
    engine::Routine LaunchReviewFlowIfNecessary();

    bool hasTicket() const { return _playReviewInfo.has_value(); }

  private:
    void UserFlowFinished();

    engine::sdk::ReviewManager _reviewManager;
    std::optional<engine::sdk::ReviewInfo> _playReviewInfo;
};

}  // namespace beetle

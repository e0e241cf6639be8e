// Asks the store for its rating prompt now and then: a ticket is prepared when a result screen
// opens, and the prompt is launched when the player leaves it. The buttons that leave wait for
// OnFlowFinished. Shared instance of the ride scene.
// For now the store always hands out a ticket and its prompt is dealt with at once.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/routine/routine.h"

namespace beetle {

class ReviewPresenter : public engine::Component {
  public:
    static engine::Ref<ReviewPresenter> Instance;
    static void ResetStatics();

    // Raised with the presenter when the flow is over, or when there was nothing to show.
    engine::Event<ReviewPresenter&> OnFlowFinished;

    void Awake() override;

    // Both run as routines on the caller's object.
    engine::Routine RequestReviewFlow();
    engine::Routine LaunchReviewFlowIfNecessary();

    bool hasTicket() const { return _hasTicket; }

  private:
    void UserFlowFinished();

    bool _hasTicket = false;
};

}  // namespace beetle

/*
 * Carries one press through the exit: Clicked subscribes to the review presenter and starts its
 * routine, and the presenter's event then leads to OnFlowFinished, which calls the subclass's
 * ChangeScene.
 */
#include "scenes/ride_exit_button.h"

#include "platform/core/authoring_check.h"
#include "platform/core/device.h"
#include "platform/core/log.h"
#include "scenes/dynamic_sound_manager.h"
#include "services/ad_manager.h"
#include "services/review_presenter.h"

namespace beetle {

void RideExitButton::Validate(engine::AuthoringCheck& check) const {
    check.Require(clickSound, "clickSound");
    check.Require(scenesManager, "scenesManager");
    check.RequireInstance(DynamicSoundManager::Instance() != nullptr, "DynamicSoundManager");
    check.RequireInstance(ReviewPresenter::Instance() != nullptr, "ReviewPresenter");
    check.RequireInstance(AdManager::Instance() != nullptr, "AdManager");
}

void RideExitButton::Clicked() {
    if (_pressed) return;
    _pressed = true;
    DynamicSoundManager::Instance()->PlaySound(clickSound);
    ReviewPresenter& presenter = *ReviewPresenter::Instance();
    // Subscribed before the routine starts, since a flow that finishes at once would otherwise
    // raise the event before this button listens.
    presenter.OnFlowFinished.Add(*this, &RideExitButton::OnFlowFinished);
    // Runs here, so it ends with this button; it may finish at once, inside this call.
    StartRoutine(presenter.LaunchReviewFlowIfNecessary());
}

void RideExitButton::OnFlowFinished(ReviewPresenter& sender) {
    // The presenter is shared, so a later flow must not reach this button and show another ad.
    sender.OnFlowFinished.Remove(*this);
    // Asked now and not at the press, because the connection may change while the review flow
    // runs.
    const bool online =
        engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
    if (online) {
        AdManager::Instance()->ShowAd(AdManager::AdUnit::LevelFinished);
        ChangeScene();
        return;
    }
    ChangeScene();
    engine::Log::Info(OfflineMessage);
}

}  // namespace beetle

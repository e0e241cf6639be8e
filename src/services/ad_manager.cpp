#include "services/ad_manager.h"

#include "platform/core/dispatcher.h"
#include "platform/core/engine.h"
#include "platform/core/shared_instance.h"
#include "popups/one_more_chance_popup.h"
#include "popups/reward_loading_popup.h"
#include "popups/time_is_up_popup.h"
#include "services/reward.h"

namespace beetle {

engine::Ref<AdManager> AdManager::Instance;

void AdManager::ResetStatics() {
    Instance.Reset();
}

void AdManager::Awake() {
    engine::ClaimInstance(Instance, *this);
}

void AdManager::RefreshPopupReference() {
    rewardLoadingPopup = engine::FindObjectOfType<RewardLoadingPopup>();
    oneMoreChancePopup = engine::FindObjectOfType<OneMoreChancePopup>();
    timeIsUpPopup = engine::FindObjectOfType<TimeIsUpPopup>();
}

void AdManager::ShowAd(AdUnit adUnit) {
    _shownAds.push_back(adUnit);
    // Only an open popup takes a reward; the caller finishes its own step first.
    const engine::Ref<AdManager> self(*this);
    engine::MainThread::Post([self, adUnit] {
        if (!self) return;
        if (adUnit == AdUnit::OneMoreChance && self->oneMoreChancePopup &&
            self->oneMoreChancePopup->IsOpen())
            self->oneMoreChancePopup->UserRewarded(Reward{});
        if (adUnit == AdUnit::DoubleTheScore && self->timeIsUpPopup &&
            self->timeIsUpPopup->IsOpen())
            self->timeIsUpPopup->UserRewarded(Reward{});
    });
}

}  // namespace beetle

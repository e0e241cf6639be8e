/*
 * Turns the ad network's callbacks into this ad's events. LoadAd and Show each hand the network a
 * callback holding a Ref to the ad, which is tested before use because an answer may come after
 * the ad has gone. loaded_ links the two: a filled load sets it, and a new load or a showing
 * clears it.
 */
#include "platform/sdk/rewarded_ad.h"

#include <utility>

#include "platform/core/dispatcher.h"
#include "platform/core/ref.h"
#include "platform/sdk/ad_network.h"
#include "platform/sdk/mobile_ads.h"

namespace engine::sdk {

RewardedAd::RewardedAd(std::string adUnitId) : unitId_(std::move(adUnitId)) {}

void RewardedAd::LoadAd(const AdRequest& request) {
    // Cleared at once, so an ad already loaded is given up and Show fails until the new answer
    // comes.
    loaded_ = false;
    const std::uint64_t token = ++loadToken_;
    const Ref<RewardedAd> self(*this);
    MobileAds::Network().Load(AdFormat::Rewarded, unitId_, request,
                              [self, token](const AdNetwork::LoadOutcome& outcome) {
                                  // After two quick loads with tokens 1 and 2, the answer to the
                                  // first finds loadToken_ at 2 and is dropped without an event.
                                  if (!self || self->loadToken_ != token) return;
                                  if (outcome.filled) {
                                      // Set before the event, so a handler can call Show straight
                                      // away.
                                      self->loaded_ = true;
                                      self->OnAdLoaded.Invoke();
                                  } else {
                                      self->OnAdFailedToLoad.Invoke(outcome.error);
                                  }
                              });
}

void RewardedAd::Show() {
    const Ref<RewardedAd> self(*this);
    if (!loaded_) {
        // Posted rather than invoked here, so the caller never gets the failure inside its own
        // Show call.
        MainThread::Post([self] {
            if (self)
                self->OnAdFailedToShow.Invoke({AdErrorCode::NotReady, "The ad has not loaded."});
        });
        return;
    }
    // Cleared before the network is asked, so a second Show gets NotReady. It stays cleared if the
    // showing fails, and a new load is needed.
    loaded_ = false;  // a load serves one showing
    MobileAds::Network().Show(AdFormat::Rewarded, unitId_,
                              [self](const AdNetwork::ShowNotice& notice) {
                                  if (!self) return;
                                  using Kind = AdNetwork::ShowNoticeKind;
                                  switch (notice.kind) {
                                      case Kind::Opening:
                                          self->OnAdOpening.Invoke();
                                          break;
                                      case Kind::FailedToShow:
                                          self->OnAdFailedToShow.Invoke(notice.error);
                                          break;
                                      case Kind::EarnedReward:
                                          self->OnUserEarnedReward.Invoke(notice.reward);
                                          break;
                                      case Kind::Closed:
                                          self->OnAdClosed.Invoke();
                                          break;
                                      case Kind::LeavingApplication:  // no such event here
                                          break;
                                  }
                              });
}

}  // namespace engine::sdk

/*
 * Carries one full-screen ad from load to showing by passing requests to the shared ad network and
 * turning its answers into events. LoadAd starts a load whose filled answer sets loaded_, Show
 * uses that flag up, and Destroy ends both. The network's callbacks may arrive after the ad has
 * moved on, so each one checks that the object is still there and not destroyed before it touches
 * a member. Load answers must also match loadToken_.
 */
#include "platform/sdk/interstitial_ad.h"

#include <utility>

#include "platform/core/ref.h"
#include "platform/sdk/ad_network.h"
#include "platform/sdk/mobile_ads.h"

namespace engine::sdk {

InterstitialAd::InterstitialAd(std::string adUnitId) : unitId_(std::move(adUnitId)) {}

void InterstitialAd::LoadAd(const AdRequest& request) {
    if (destroyed_) return;
    loaded_ = false;
    // Two loads in a row take tokens 1 and 2; the answer carrying 1 then finds loadToken_ at 2 and
    // is dropped, so only the newest load can set loaded_.
    const std::uint64_t token = ++loadToken_;
    const Ref<InterstitialAd> self(*this);
    MobileAds::Network().Load(AdFormat::Interstitial, unitId_, request,
                              [self, token](const AdNetwork::LoadOutcome& outcome) {
                                  if (!self || self->destroyed_ || self->loadToken_ != token)
                                      return;
                                  if (outcome.filled) {
                                      self->loaded_ = true;
                                      self->OnAdLoaded.Invoke();
                                  } else {
                                      self->OnAdFailedToLoad.Invoke(outcome.error);
                                  }
                              });
}

void InterstitialAd::Show() {
    if (destroyed_ || !loaded_) return;
    // Cleared before the network is asked, so a second Show does nothing until another load has
    // filled.
    loaded_ = false;  // a load serves one showing
    const Ref<InterstitialAd> self(*this);
    MobileAds::Network().Show(AdFormat::Interstitial, unitId_,
                              [self](const AdNetwork::ShowNotice& notice) {
                                  if (!self || self->destroyed_) return;
                                  using Kind = AdNetwork::ShowNoticeKind;
                                  switch (notice.kind) {
                                      case Kind::Opening:
                                          self->OnAdOpening.Invoke();
                                          break;
                                      case Kind::Closed:
                                          self->OnAdClosed.Invoke();
                                          break;
                                      case Kind::LeavingApplication:
                                          self->OnAdLeavingApplication.Invoke();
                                          break;
                                      case Kind::FailedToShow:  // no such event here
                                      case Kind::EarnedReward:
                                          break;
                                  }
                              });
}

void InterstitialAd::Destroy() {
    destroyed_ = true;
    loaded_ = false;
    // Moves the token past the one held by a load still under way, so its answer no longer
    // matches.
    ++loadToken_;
    OnAdLoaded.Clear();
    OnAdFailedToLoad.Clear();
    OnAdOpening.Clear();
    OnAdClosed.Clear();
    OnAdLeavingApplication.Clear();
}

}  // namespace engine::sdk

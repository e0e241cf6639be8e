// One rewarded ad with its loading state, whether the player is waiting for it to show as soon
// as it loads, and whether its reward was earned. Passes the network's answers on with itself
// as the sender, so the ad manager can tell its units apart. Serves one load, show and close;
// the manager drops it and makes a new one after that. Decides nothing about rewards.
#pragma once

#include <string>

#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/sdk/ad_records.h"
#include "platform/sdk/ad_request.h"
#include "platform/sdk/rewarded_ad.h"
#include "services/ad_state.h"

namespace beetle {

class BetterRewardedAd : public engine::Object {
  public:
    explicit BetterRewardedAd(std::string adUnitId);
    BetterRewardedAd(const BetterRewardedAd&) = delete;
    BetterRewardedAd& operator=(const BetterRewardedAd&) = delete;

    void LoadAd(const engine::sdk::AdRequest& request);
    void Show();
    // Stops listening to the network's ad: nothing more comes from it.
    void Destroy();
    bool IsLoaded() const { return _ad.IsLoaded(); }
    bool IsLoading() const { return _loading; }
    // Set: the ad shows by itself once it has loaded (the flag clears as it does).
    void SetShowWhenLoaded(bool value) { _showWhenLoaded = value; }
    bool IsShowWhenLoaded() const { return _showWhenLoaded; }
    void SetRewarded(bool value) { _rewarded = value; }
    bool IsRewarded() const { return _rewarded; }
    AdState state() const;

    engine::Event<BetterRewardedAd&> OnAdLoaded;
    engine::Event<BetterRewardedAd&, const engine::sdk::AdError&> OnAdFailedToLoad;
    engine::Event<BetterRewardedAd&, const engine::sdk::AdError&> OnAdFailedToShow;
    engine::Event<BetterRewardedAd&> OnAdOpening;
    engine::Event<BetterRewardedAd&> OnAdClosed;
    engine::Event<BetterRewardedAd&, const engine::sdk::Reward&> OnUserEarnedReward;

  private:
    engine::sdk::RewardedAd _ad;
    bool _loading = false;
    bool _showWhenLoaded = false;
    bool _rewarded = false;
    bool _onScreen = false;  // from its opening to its close
};

}  // namespace beetle

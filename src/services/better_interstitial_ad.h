// One between-games ad with its loading state: passes the network's answers on with itself as
// the sender, so the ad manager can tell its units apart. Serves one load, show and close;
// the manager drops it and makes a new one after that. Decides nothing about when to show.
#pragma once

#include <string>

#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/sdk/ad_records.h"
#include "platform/sdk/ad_request.h"
#include "platform/sdk/interstitial_ad.h"
#include "services/ad_state.h"

namespace beetle {

class BetterInterstitialAd : public engine::Object {
  public:
    explicit BetterInterstitialAd(std::string adUnitId);
    BetterInterstitialAd(const BetterInterstitialAd&) = delete;
    BetterInterstitialAd& operator=(const BetterInterstitialAd&) = delete;

    void LoadAd(const engine::sdk::AdRequest& request);
    void Show();
    // Stops listening to the network's ad and destroys it: nothing more comes from it.
    void Destroy();
    bool IsLoaded() const { return _ad.IsLoaded(); }
    bool IsLoading() const { return _loading; }
    AdState state() const;

    engine::Event<BetterInterstitialAd&> OnAdLoaded;
    engine::Event<BetterInterstitialAd&, const engine::sdk::AdError&> OnAdFailedToLoad;
    engine::Event<BetterInterstitialAd&> OnAdOpening;
    engine::Event<BetterInterstitialAd&> OnAdClosed;
    engine::Event<BetterInterstitialAd&> OnAdLeavingApplication;

  private:
    engine::sdk::InterstitialAd _ad;
    bool _loading = false;
    bool _onScreen = false;  // from its opening to its close
};

}  // namespace beetle

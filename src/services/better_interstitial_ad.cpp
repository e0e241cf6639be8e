/*
 * Wraps one network ad: the constructor subscribes to its events, and each handler updates its
 * flag, if it has one, before raising the wrapper's own event. A listener that asks for the state
 * therefore sees the new one.
 */
#include "services/better_interstitial_ad.h"

#include <utility>

namespace beetle {

BetterInterstitialAd::BetterInterstitialAd(std::string adUnitId) : _ad(std::move(adUnitId)) {
    _ad.OnAdLoaded.Add(*this, [this] {
        _loading = false;
        OnAdLoaded.Invoke(*this);
    });
    _ad.OnAdFailedToLoad.Add(*this, [this](const engine::sdk::AdError& error) {
        _loading = false;
        OnAdFailedToLoad.Invoke(*this, error);
    });
    _ad.OnAdOpening.Add(*this, [this] {
        _onScreen = true;
        OnAdOpening.Invoke(*this);
    });
    _ad.OnAdClosed.Add(*this, [this] {
        _onScreen = false;
        OnAdClosed.Invoke(*this);
    });
    _ad.OnAdLeavingApplication.Add(*this, [this] { OnAdLeavingApplication.Invoke(*this); });
}

void BetterInterstitialAd::LoadAd(const engine::sdk::AdRequest& request) {
    _loading = true;
    _ad.LoadAd(request);
}

void BetterInterstitialAd::Show() {
    _ad.Show();
}

void BetterInterstitialAd::Destroy() {
    // Unsubscribing comes first, so nothing raised while the ad is being destroyed reaches the
    // listeners.
    _ad.OnAdLoaded.Remove(*this);
    _ad.OnAdFailedToLoad.Remove(*this);
    _ad.OnAdOpening.Remove(*this);
    _ad.OnAdClosed.Remove(*this);
    _ad.OnAdLeavingApplication.Remove(*this);
    _ad.Destroy();
}

AdState BetterInterstitialAd::state() const {
    // Tested from the latest stage back: an ad on the screen reads as Showing whatever the other
    // two say.
    if (_onScreen) return AdState::Showing;
    if (IsLoaded()) return AdState::Loaded;
    if (_loading) return AdState::Loading;
    return AdState::None;
}

}  // namespace beetle

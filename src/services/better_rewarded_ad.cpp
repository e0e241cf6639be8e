/*
 * Wraps one network rewarded ad, keeping its flags in step with the ad's events before raising
 * them again as its own. If the show-when-loaded flag is set, the loaded event leads straight on
 * to showing, with no further call from outside.
 */
#include "services/better_rewarded_ad.h"

#include <utility>

namespace beetle {

BetterRewardedAd::BetterRewardedAd(std::string adUnitId) : _ad(std::move(adUnitId)) {
    _ad.OnAdLoaded.Add(*this, [this] {
        _loading = false;
        OnAdLoaded.Invoke(*this);
        // After the listeners, who close the loading notice while the flag still says why.
        if (_showWhenLoaded) {
            // Listeners have run by now, so one that cleared the flag has cancelled the show. It
            // is cleared before showing, so events raised by the show find it already false.
            _showWhenLoaded = false;
            _ad.Show();
        }
    });
    _ad.OnAdFailedToLoad.Add(*this, [this](const engine::sdk::AdError& error) {
        _loading = false;
        // The show-when-loaded flag is left as it was, so listeners can still tell that the player
        // was waiting.
        OnAdFailedToLoad.Invoke(*this, error);
    });
    _ad.OnAdFailedToShow.Add(*this, [this](const engine::sdk::AdError& error) {
        OnAdFailedToShow.Invoke(*this, error);
    });
    _ad.OnAdOpening.Add(*this, [this] {
        _onScreen = true;
        OnAdOpening.Invoke(*this);
    });
    _ad.OnAdClosed.Add(*this, [this] {
        _onScreen = false;
        OnAdClosed.Invoke(*this);
    });
    _ad.OnUserEarnedReward.Add(*this, [this](const engine::sdk::Reward& reward) {
        // Only passed on: the rewarded flag changes through its setter alone.
        OnUserEarnedReward.Invoke(*this, reward);
    });
}

void BetterRewardedAd::LoadAd(const engine::sdk::AdRequest& request) {
    _loading = true;
    _ad.LoadAd(request);
}

void BetterRewardedAd::Show() {
    _ad.Show();
}

void BetterRewardedAd::Destroy() {
    // The network's rewarded ad has nothing to destroy; it goes with this wrapper.
    _ad.OnAdLoaded.Remove(*this);
    _ad.OnAdFailedToLoad.Remove(*this);
    _ad.OnAdFailedToShow.Remove(*this);
    _ad.OnAdOpening.Remove(*this);
    _ad.OnAdClosed.Remove(*this);
    _ad.OnUserEarnedReward.Remove(*this);
}

AdState BetterRewardedAd::state() const {
    if (_onScreen) return AdState::Showing;
    if (IsLoaded()) return AdState::Loaded;
    if (_loading) return AdState::Loading;
    return AdState::None;
}

}  // namespace beetle

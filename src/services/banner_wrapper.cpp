/*
 * Owns at most one banner view and a loading flag, and works out the banner's state from the two.
 * Prepare has to come first: without a view, loading and destroying do nothing.
 */
#include "services/banner_wrapper.h"

namespace beetle {

void BannerWrapper::Prepare(const std::string& adUnitId, engine::sdk::AdPosition position) {
    _bannerView = std::make_unique<engine::sdk::BannerView>(
        adUnitId, engine::sdk::AdSize::FullWidthAnchoredAdaptive(), position);
    _loading = false;
}

void BannerWrapper::LoadAd(const engine::sdk::AdRequest& request) {
    if (!_bannerView) return;
    // Only to know where the banner stands; nothing else listens to it.
    _bannerView->OnAdLoaded.Remove(*this);
    _bannerView->OnAdFailedToLoad.Remove(*this);
    // The handlers were removed first, so loading the same view again does not stack a second
    // pair.
    _bannerView->OnAdLoaded.Add(*this, [this] { _loading = false; });
    _bannerView->OnAdFailedToLoad.Add(*this,
                                      [this](const engine::sdk::AdError&) { _loading = false; });
    // Set before the request, so an answer given during the call is not overwritten.
    _loading = true;
    _bannerView->LoadAd(request);
}

void BannerWrapper::DestroyAd() {
    if (!_bannerView) return;
    _bannerView->Destroy();
    _bannerView.reset();
    _loading = false;
}

AdState BannerWrapper::state() const {
    if (!_bannerView) return AdState::None;
    if (_bannerView->IsLoaded()) return AdState::Showing;
    return _loading ? AdState::Loading : AdState::None;
}

}  // namespace beetle

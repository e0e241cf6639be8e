#include "platform/sdk/banner_view.h"

#include <utility>

#include "platform/core/engine.h"
#include "platform/core/ref.h"
#include "platform/sdk/ad_network.h"
#include "platform/sdk/mobile_ads.h"

namespace engine::sdk {

BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position)
    : unitId_(std::move(adUnitId)), size_(size), position_(position) {}

BannerView::~BannerView() {
    // A banner dropped without Destroy leaves the screen all the same. Ids are never reused,
    // so another engine's network has nothing of this one's to take off.
    if (!destroyed_ && Engine::HasCurrent()) MobileAds::Network().RemoveBanner(GetInstanceID());
}

void BannerView::LoadAd(const AdRequest& request) {
    if (destroyed_) return;
    const std::uint64_t token = ++loadToken_;
    const Ref<BannerView> self(*this);
    MobileAds::Network().Load(
        AdFormat::Banner, unitId_, request, [self, token](const AdNetwork::LoadOutcome& outcome) {
            if (!self || self->destroyed_ || self->loadToken_ != token) return;
            if (!outcome.filled) {
                self->OnAdFailedToLoad.Invoke(outcome.error);
                return;
            }
            self->loaded_ = true;
            MobileAds::Network().PlaceBanner(
                {self->GetInstanceID(), self->unitId_, self->size_, self->position_});
            self->OnAdLoaded.Invoke();
        });
}

void BannerView::Destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    loaded_ = false;
    MobileAds::Network().RemoveBanner(GetInstanceID());
    OnAdLoaded.Clear();
    OnAdFailedToLoad.Clear();
}

}  // namespace engine::sdk

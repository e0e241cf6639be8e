// Holds the banner strip: made for a unit at an edge of the screen as wide as the screen,
// loaded, destroyed. It shows once loaded; nothing here hides, moves or reloads it.
#pragma once

#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/sdk/ad_request.h"
#include "platform/sdk/ad_size.h"
#include "platform/sdk/banner_view.h"
#include "services/ad_state.h"

namespace beetle {

class BannerWrapper : public engine::Component {
  public:
    // Makes a new banner view (the old one, if any, is the caller's to destroy first).
    void Prepare(const std::string& adUnitId, engine::sdk::AdPosition position);
    void LoadAd(const engine::sdk::AdRequest& request);
    void DestroyAd();
    bool HasBannerView() const { return _bannerView != nullptr; }
    const engine::sdk::BannerView* bannerView() const { return _bannerView.get(); }
    // A banner that has loaded is on the screen: it reads as showing.
    AdState state() const;

  private:
    std::unique_ptr<engine::sdk::BannerView> _bannerView;
    bool _loading = false;
};

}  // namespace beetle

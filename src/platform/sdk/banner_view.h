// A banner strip at an edge of the screen: made with its unit, size and position, loaded,
// destroyed. It shows (in the network's screen state) once loaded, until destroyed or gone.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/sdk/ad_records.h"
#include "platform/sdk/ad_request.h"
#include "platform/sdk/ad_size.h"

namespace engine::sdk {

class BannerView : public Object {
  public:
    BannerView(std::string adUnitId, AdSize size, AdPosition position);
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;
    ~BannerView() override;

    void LoadAd(const AdRequest& request);
    // Takes the strip off the screen; later loads do nothing.
    void Destroy();
    bool IsLoaded() const { return loaded_; }
    const std::string& adUnitId() const { return unitId_; }
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }

    Event<> OnAdLoaded;
    Event<const AdError&> OnAdFailedToLoad;

  private:
    std::string unitId_;
    AdSize size_;
    AdPosition position_;
    bool loaded_ = false;
    bool destroyed_ = false;
    std::uint64_t loadToken_ = 0;
};

}  // namespace engine::sdk

// A full-screen ad shown at a natural break: load it, ask whether it has loaded, show it,
// destroy it. Its events come on the frame loop's thread, never inside the call that asked;
// closed comes once the player has dismissed it. One load serves one showing.
// Handlers are bound to an owner object (engine::Event), so a gone listener is never called.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/sdk/ad_records.h"
#include "platform/sdk/ad_request.h"

namespace engine::sdk {

class InterstitialAd : public Object {
  public:
    explicit InterstitialAd(std::string adUnitId);
    InterstitialAd(const InterstitialAd&) = delete;
    InterstitialAd& operator=(const InterstitialAd&) = delete;

    void LoadAd(const AdRequest& request);
    bool IsLoaded() const { return loaded_; }
    // Shows a loaded ad; does nothing when none has loaded.
    void Show();
    // Drops every handler; later loads and shows do nothing and answers still due are dropped.
    void Destroy();
    const std::string& adUnitId() const { return unitId_; }

    Event<> OnAdLoaded;
    Event<const AdError&> OnAdFailedToLoad;
    Event<> OnAdOpening;
    Event<> OnAdClosed;
    Event<> OnAdLeavingApplication;

  private:
    std::string unitId_;
    bool loaded_ = false;
    bool destroyed_ = false;
    std::uint64_t loadToken_ = 0;  // answers of a load that a newer one replaced are dropped
};

}  // namespace engine::sdk

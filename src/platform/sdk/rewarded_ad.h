// A full-screen ad that the player chooses to watch for a reward: load, is loaded, show.
// Its events come on the frame loop's thread, never inside the call that asked. In one
// showing the reward comes at most once, and always before that showing's close; closed
// comes once the player has dismissed the ad. One load serves one showing.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/sdk/ad_records.h"
#include "platform/sdk/ad_request.h"

namespace engine::sdk {

class RewardedAd : public Object {
  public:
    explicit RewardedAd(std::string adUnitId);
    RewardedAd(const RewardedAd&) = delete;
    RewardedAd& operator=(const RewardedAd&) = delete;

    void LoadAd(const AdRequest& request);
    bool IsLoaded() const { return loaded_; }
    // Shows a loaded ad; without one, or when the network cannot show it, OnAdFailedToShow.
    void Show();
    const std::string& adUnitId() const { return unitId_; }

    Event<> OnAdLoaded;
    Event<const AdError&> OnAdFailedToLoad;
    Event<const AdError&> OnAdFailedToShow;
    Event<> OnAdOpening;
    Event<> OnAdClosed;
    Event<const Reward&> OnUserEarnedReward;

  private:
    std::string unitId_;
    bool loaded_ = false;
    std::uint64_t loadToken_ = 0;  // answers of a load that a newer one replaced are dropped
};

}  // namespace engine::sdk

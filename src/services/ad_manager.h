// The game's advertising service as the rest of the game sees it. Shared instance.
// For now there is no ad network: every rewarded ad asked for is watched to the end at once
// and its reward reaches the popup that offered it on the next step of the frame loop;
// interstitials and the banner show nothing. Every unit asked for is remembered, in order.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace beetle {

class OneMoreChancePopup;
class RewardLoadingPopup;
class TimeIsUpPopup;

class AdManager : public engine::Component {
  public:
    enum class AdUnit { Banner = 0, LevelFinished = 1, DoubleTheScore = 2, OneMoreChance = 3 };

    static engine::Ref<AdManager> Instance;
    static void ResetStatics();

    engine::Ref<RewardLoadingPopup> rewardLoadingPopup;
    engine::Ref<OneMoreChancePopup> oneMoreChancePopup;
    engine::Ref<TimeIsUpPopup> timeIsUpPopup;

    void Awake() override;

    // Called at the start of every ride: finds the ride scene's popups.
    void RefreshPopupReference();
    void ShowAd(AdUnit adUnit);
    const std::vector<AdUnit>& shownAds() const { return _shownAds; }

  private:
    std::vector<AdUnit> _shownAds;
};

}  // namespace beetle

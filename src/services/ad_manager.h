// The game's advertising service. Shared instance that lives from the first scene to the end
// of the game, started again at each ride. It sets the ad network's audience rules from the stored
// age, starts the network, keeps one ad of each unit loaded, shows an ad when asked and hands a
// reward only to the open popup that offered it. When an ad the player asked for cannot come, the
// offer that asked goes on. It draws nothing: the network's screen state shows the ads.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"
#include "platform/sdk/ad_records.h"
#include "platform/sdk/ad_request.h"
#include "services/ad_state.h"
#include "services/banner_wrapper.h"
#include "services/better_interstitial_ad.h"
#include "services/better_rewarded_ad.h"

namespace beetle {

class OneMoreChancePopup;
class RewardLoadingPopup;
class TimeIsUpPopup;

class AdManager : public engine::Component {
  public:
    enum class AdUnit { Banner = 0, LevelFinished = 1, DoubleTheScore = 2, OneMoreChance = 3 };

    // The current engine's one AdManager.
    static engine::Ref<AdManager>& Instance();

    engine::Ref<RewardLoadingPopup> rewardLoadingPopup;
    engine::Ref<OneMoreChancePopup> oneMoreChancePopup;
    engine::Ref<TimeIsUpPopup> timeIsUpPopup;
    engine::Ref<BannerWrapper> bannerWrapper;  // set in the scene

    // Set on the ride scene's: where another manager is there already (the menu's), that one
    // starts again at this one's Start, where a fresh engine's starts the network (its ads
    // dropped, the network started and every unit loaded anew), and this one goes; so a
    // ride's ads start the same way recorded or replayed. Elsewhere a second one just goes.
    bool startsTheLastingOneAgain = false;

    // The first manager stays through scene loads (see startsTheLastingOneAgain).
    void Awake() override;
    // The banner. The popups are the ride's, found at the start of each ride.
    void Validate(engine::AuthoringCheck& check) const override;
    // The audience rules from the age stored now, then the network starts.
    void Start() override;
    // Wrappers replaced last frame go now: one may have been raising the event that did it.
    void Update() override;

    // Called at the start of every ride: finds the ride scene's popups.
    void RefreshPopupReference();
    void ShowAd(AdUnit adUnit);
    // Every unit asked for through ShowAd, in order.
    const std::vector<AdUnit>& shownAds() const { return _shownAds; }
    AdState UnitState(AdUnit adUnit) const;

    // A request for one ad, tagged for child-directed treatment by the age stored now.
    static engine::sdk::AdRequest BuildAdRequest();
    // The account's identifier of the unit for the platform built for; "unknown" for no unit.
    static std::string GetPlatformSpecificAdUnitId(AdUnit adUnit);
    static engine::sdk::MaxAdContentRating GetMaxAdContentRating(int age);
    static engine::sdk::TagForUnderAgeOfConsent GetTagForUnderAgeOfConsent(int age);

  private:
    void StartAgain();
    void StartNetwork();
    void InitializationComplete(const engine::sdk::AdapterStatusMap& adapters);
    void Initialized();
    void LoadAd(AdUnit adUnit);
    void CreateAdEventCallbacks(BetterInterstitialAd& ad);
    void CreateAdEventCallbacks(BetterRewardedAd& ad);
    void OnAdLoaded(const engine::Object& sender);
    void OnUserEarnedReward(BetterRewardedAd& sender, const engine::sdk::Reward& reward);
    void OnAdClosed(const engine::Object& sender);
    // A rewarded ad the player asked for that will not come: the notice closes, the offer
    // that asked goes on.
    void OnAdFailedToLoad(BetterRewardedAd& sender);
    void OnAdFailedToShow(BetterRewardedAd& sender);
    void LetTheOfferGoOn(AdUnit adUnit);
    template <typename Wrapper>
    void Retire(std::unique_ptr<Wrapper>& wrapper);

    std::unique_ptr<BetterInterstitialAd> _levelFinishedAd;
    std::unique_ptr<BetterRewardedAd> _doubleTheScoreAd;
    std::unique_ptr<BetterRewardedAd> _oneMoreChanceAd;
    std::vector<std::unique_ptr<engine::Object>> _retired;
    std::vector<AdUnit> _shownAds;
    engine::Ref<AdManager> _startsAgain;  // a second manager's: the first, to start again
};

}  // namespace beetle

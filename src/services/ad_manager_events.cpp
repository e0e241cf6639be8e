// What the ad manager does with the answers of its ads: loaded, reward earned, closed, and the
// way back when an ad the player asked for fails to load or to show.
#include "platform/core/log.h"
#include "popups/one_more_chance_popup.h"
#include "popups/reward_loading_popup.h"
#include "popups/time_is_up_popup.h"
#include "services/ad_manager.h"
#include "services/reward.h"

namespace beetle {

void AdManager::CreateAdEventCallbacks(BetterInterstitialAd& ad) {
    ad.OnAdLoaded.Add(*this, [this](BetterInterstitialAd& sender) { OnAdLoaded(sender); });
    ad.OnAdClosed.Add(*this, [this](BetterInterstitialAd& sender) { OnAdClosed(sender); });
}

void AdManager::CreateAdEventCallbacks(BetterRewardedAd& ad) {
    ad.OnAdLoaded.Add(*this, [this](BetterRewardedAd& sender) { OnAdLoaded(sender); });
    ad.OnUserEarnedReward.Add(*this,
                              [this](BetterRewardedAd& sender, const engine::sdk::Reward& reward) {
                                  OnUserEarnedReward(sender, reward);
                              });
    ad.OnAdClosed.Add(*this, [this](BetterRewardedAd& sender) { OnAdClosed(sender); });
    ad.OnAdFailedToLoad.Add(*this, [this](BetterRewardedAd& sender, const engine::sdk::AdError&) {
        OnAdFailedToLoad(sender);
    });
    ad.OnAdFailedToShow.Add(*this, [this](BetterRewardedAd& sender, const engine::sdk::AdError&) {
        OnAdFailedToShow(sender);
    });
}

void AdManager::OnAdLoaded(const engine::Object& sender) {
    engine::Log::Info("OnAdLoaded");
    for (const BetterRewardedAd* ad : {_oneMoreChanceAd.get(), _doubleTheScoreAd.get()}) {
        // The ad shows right after this, so the notice goes first.
        if (ad && &sender == ad && ad->IsShowWhenLoaded() && rewardLoadingPopup)
            rewardLoadingPopup->Hide();
    }
}

void AdManager::OnUserEarnedReward(BetterRewardedAd& sender, const engine::sdk::Reward& reward) {
    engine::Log::Info("OnUserEarnedReward");
    sender.SetRewarded(true);
    const Reward earned{reward.type, reward.amount};
    // Only an open popup takes a reward; one that came too late is dropped.
    if (&sender == _oneMoreChanceAd.get()) {
        if (oneMoreChancePopup && oneMoreChancePopup->IsOpen())
            oneMoreChancePopup->UserRewarded(earned);
        return;
    }
    if (&sender == _doubleTheScoreAd.get() && timeIsUpPopup && timeIsUpPopup->IsOpen())
        timeIsUpPopup->UserRewarded(earned);
}

void AdManager::OnAdClosed(const engine::Object& sender) {
    engine::Log::Info("OnAdClosed");
    if (&sender == _oneMoreChanceAd.get()) {
        // Closed before the reward: the offer's ring runs on from where it froze.
        if (!_oneMoreChanceAd->IsRewarded() && oneMoreChancePopup) oneMoreChancePopup->Resume();
        LoadAd(AdUnit::OneMoreChance);
    } else if (&sender == _doubleTheScoreAd.get()) {
        LoadAd(AdUnit::DoubleTheScore);
    } else if (&sender == _levelFinishedAd.get()) {
        LoadAd(AdUnit::LevelFinished);
    }
}

void AdManager::OnAdFailedToLoad(BetterRewardedAd& sender) {
    // A load nobody waits for fails quietly; the next ShowAd loads again.
    if (!sender.IsShowWhenLoaded()) return;
    sender.SetShowWhenLoaded(false);
    if (rewardLoadingPopup) rewardLoadingPopup->Hide();
    LetTheOfferGoOn(&sender == _oneMoreChanceAd.get() ? AdUnit::OneMoreChance
                                                      : AdUnit::DoubleTheScore);
}

void AdManager::OnAdFailedToShow(BetterRewardedAd& sender) {
    // Nothing more comes of this showing: no reward, no close.
    LetTheOfferGoOn(&sender == _oneMoreChanceAd.get() ? AdUnit::OneMoreChance
                                                      : AdUnit::DoubleTheScore);
}

void AdManager::LetTheOfferGoOn(AdUnit adUnit) {
    // The result screen simply stays with its offer; the one-more-chance ring runs on.
    if (adUnit == AdUnit::OneMoreChance && oneMoreChancePopup) oneMoreChancePopup->Resume();
}

}  // namespace beetle

// Ads tests: an engine whose ad network answers without delay unless a test says otherwise,
// and watchers that note each event of an ad, with the frame it came in. Tests only.
#pragma once

#include <string>

#include "platform/sdk/ad_network.h"
#include "platform/sdk/banner_view.h"
#include "platform/sdk/interstitial_ad.h"
#include "platform/sdk/mobile_ads.h"
#include "platform/sdk/rewarded_ad.h"
#include "sdk_fixture.h"

namespace testing_support {

// Turns the events of ads into short texts that tests compare in order. Watch subscribes to an
// ad's events under the fixture's owner and hands each to Note, so the test reads what happened,
// and in which frame, from one list. Error codes become words through CodeName, and the fixture's
// constructor removes the load delay before a test body runs.
inline const engine::sdk::AdUnitIds Units = engine::sdk::AccountSettings{}.androidAdUnits;

// Codes without a case of their own all read "Other", so a test cannot tell those apart by the
// text.
inline std::string CodeName(engine::sdk::AdErrorCode code) {
    using engine::sdk::AdErrorCode;
    switch (code) {
        case AdErrorCode::InvalidRequest:
            return "InvalidRequest";
        case AdErrorCode::NoFill:
            return "NoFill";
        case AdErrorCode::NotReady:
            return "NotReady";
        case AdErrorCode::ShowFailed:
            return "ShowFailed";
        default:
            return "Other";
    }
}

class AdTest : public SdkTest {
  protected:
    // Zero delay still does not answer inside LoadAd: the test has to step a frame first.
    AdTest() { network().settings().loadDelaySeconds = 0; }

    engine::sdk::AdNetwork& network() { return engine::sdk::MobileAds::Network(); }

    // The notes do not name the ad, so two watched ads that load in one frame leave two equal
    // entries. Call it before the frame that answers, or the event goes unnoted.
    void Watch(engine::sdk::InterstitialAd& ad) {
        ad.OnAdLoaded.Add(owner, [this] { Note("loaded"); });
        ad.OnAdFailedToLoad.Add(owner, [this](const engine::sdk::AdError& e) {
            Note("failedToLoad:" + CodeName(e.code));
        });
        ad.OnAdOpening.Add(owner, [this] { Note("opening"); });
        ad.OnAdClosed.Add(owner, [this] { Note("closed"); });
        ad.OnAdLeavingApplication.Add(owner, [this] { Note("leaving"); });
    }
    void Watch(engine::sdk::RewardedAd& ad) {
        ad.OnAdLoaded.Add(owner, [this] { Note("loaded"); });
        ad.OnAdFailedToLoad.Add(owner, [this](const engine::sdk::AdError& e) {
            Note("failedToLoad:" + CodeName(e.code));
        });
        ad.OnAdFailedToShow.Add(owner, [this](const engine::sdk::AdError& e) {
            Note("failedToShow:" + CodeName(e.code));
        });
        ad.OnAdOpening.Add(owner, [this] { Note("opening"); });
        ad.OnAdClosed.Add(owner, [this] { Note("closed"); });
        ad.OnUserEarnedReward.Add(owner, [this](const engine::sdk::Reward& r) {
            // The cast drops any fraction: an amount of 1.5 of type "coin" would read
            // "reward:coinx1".
            Note("reward:" + r.type + "x" + std::to_string(static_cast<int>(r.amount)));
        });
    }
    void Watch(engine::sdk::BannerView& ad) {
        ad.OnAdLoaded.Add(owner, [this] { Note("loaded"); });
        ad.OnAdFailedToLoad.Add(owner, [this](const engine::sdk::AdError& e) {
            Note("failedToLoad:" + CodeName(e.code));
        });
    }
};

}  // namespace testing_support

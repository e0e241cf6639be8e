// The wrappers of one ad each: the network's answers passed on with the wrapper as sender, the
// loading flag from the load to its answer, a rewarded ad that shows itself once loaded when
// asked to (and only that once), and nothing more heard once destroyed. Also the banner's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdk/ad_fixture.h"
#include "platform/sdk/ad_size.h"
#include "services/banner_wrapper.h"
#include "services/better_interstitial_ad.h"
#include "services/better_rewarded_ad.h"

namespace {

using beetle::AdState;
using beetle::BetterInterstitialAd;
using beetle::BetterRewardedAd;
using testing_support::Units;
using Notes = std::vector<std::string>;

// A quarter is exact in binary, so four such frames add up to exactly the one-second countdown set
// below, and the frame numbers in the notes can be worked out by hand.
constexpr double QuarterSecond = 0.25;

class AdWrapperTest : public testing_support::AdTest {
  protected:
    AdWrapperTest() { network().settings().countdownSeconds = 1; }

    // Notes each event with the frame it came in, after checking that the wrapper sent it.
    void Listen(BetterRewardedAd& ad) {
        // Builds one handler for each event name. The inner lambda keeps the literal's pointer by
        // value and the wrapper by reference, so the wrapper has to live as long as its listeners,
        // which it holds itself.
        auto from = [this, &ad](const char* what) {
            return [this, &ad, what](BetterRewardedAd& sender) {
                EXPECT_EQ(&sender, &ad) << what;
                Note(what);
            };
        };
        ad.OnAdLoaded.Add(owner, from("loaded"));
        ad.OnAdOpening.Add(owner, from("opening"));
        ad.OnAdClosed.Add(owner, from("closed"));
        // Also records whether the wish to show was still set while the failure was being
        // reported: "failedToLoad:NoFill:waited" means that the listener could still see it.
        ad.OnAdFailedToLoad.Add(
            owner, [this, &ad](BetterRewardedAd& sender, const engine::sdk::AdError& e) {
                EXPECT_EQ(&sender, &ad);
                Note("failedToLoad:" + testing_support::CodeName(e.code) +
                     (sender.IsShowWhenLoaded() ? ":waited" : ""));
            });
        ad.OnAdFailedToShow.Add(
            owner, [this, &ad](BetterRewardedAd& sender, const engine::sdk::AdError& e) {
                EXPECT_EQ(&sender, &ad);
                Note("failedToShow:" + testing_support::CodeName(e.code));
            });
        ad.OnUserEarnedReward.Add(
            owner, [this, &ad](BetterRewardedAd& sender, const engine::sdk::Reward& r) {
                EXPECT_EQ(&sender, &ad);
                Note("reward:" + r.type);
            });
    }
    // The interstitial has no reward to report but can report leaving the application. A refused
    // show is not listened to here, so it would leave no note.
    void Listen(BetterInterstitialAd& ad) {
        auto from = [this, &ad](const char* what) {
            return [this, &ad, what](BetterInterstitialAd& sender) {
                EXPECT_EQ(&sender, &ad) << what;
                Note(what);
            };
        };
        ad.OnAdLoaded.Add(owner, from("loaded"));
        ad.OnAdOpening.Add(owner, from("opening"));
        ad.OnAdClosed.Add(owner, from("closed"));
        ad.OnAdLeavingApplication.Add(owner, from("leaving"));
        ad.OnAdFailedToLoad.Add(
            owner, [this, &ad](BetterInterstitialAd& sender, const engine::sdk::AdError& e) {
                EXPECT_EQ(&sender, &ad);
                Note("failedToLoad:" + testing_support::CodeName(e.code));
            });
    }
};

// Frame by frame: the load is answered in 1 and the ad opens in 2. Frames 2, 3, 4 and 5 make up
// the one-second countdown, so reward and close both fall in 5, the reward first. Frame 6 is
// spare.
TEST_F(AdWrapperTest, ARewardedAdPassesItsAnswersOnAndKnowsWhereItStands) {
    BetterRewardedAd ad(Units.oneMoreChance);
    Listen(ad);
    EXPECT_EQ(ad.state(), AdState::None);
    EXPECT_FALSE(ad.IsLoading() || ad.IsShowWhenLoaded() || ad.IsRewarded());
    ad.LoadAd({});
    // Checked before any frame has run: the flag and the state change within LoadAd itself, not
    // with the network's answer.
    EXPECT_TRUE(ad.IsLoading());
    EXPECT_EQ(ad.state(), AdState::Loading);
    Step(1, QuarterSecond);
    EXPECT_FALSE(ad.IsLoading());
    EXPECT_TRUE(ad.IsLoaded());
    EXPECT_EQ(ad.state(), AdState::Loaded);
    EXPECT_FALSE(network().screen().fullScreen) << "shown without being asked";

    ad.Show();
    Step(1, QuarterSecond);
    EXPECT_EQ(ad.state(), AdState::Showing);
    Step(4, QuarterSecond);
    EXPECT_EQ(ad.state(), AdState::None);
    // The reward event has been passed on by now, yet the flag is still false; the event alone
    // does not set it.
    EXPECT_FALSE(ad.IsRewarded()) << "the wrapper only keeps what it is told";
    EXPECT_EQ(seen, (Notes{"loaded@1", "opening@2", "reward:reward@5", "closed@5"}));
}

// The failure clears the loading flag but not the wish to show, so a listener can tell that
// somebody was waiting for the ad.
TEST_F(AdWrapperTest, AFailedLoadClearsLoadingAndLeavesTheWishToShow) {
    network().settings().fill = false;
    BetterRewardedAd ad(Units.doubleTheScore);
    Listen(ad);
    ad.SetShowWhenLoaded(true);
    ad.LoadAd({});
    Step(1, QuarterSecond);
    EXPECT_FALSE(ad.IsLoading());
    EXPECT_TRUE(ad.IsShowWhenLoaded());
    EXPECT_EQ(ad.state(), AdState::None);
    // The refusal is noted in frame 2 although Show is called after frame 1, so it comes as an
    // event in the next frame and not from within the call.
    ad.Show();  // nothing loaded
    Step(1, QuarterSecond);
    EXPECT_EQ(seen, (Notes{"failedToLoad:NoFill:waited@1", "failedToShow:NotReady@2"}));
}

// The order within frame 1 matters: the listeners run first, with the wish still set and the
// screen empty; then the wish is cleared and the ad goes up in that same frame.
TEST_F(AdWrapperTest, AskedToShowWhenLoadedItShowsAfterTellingItsListenersAndOnlyOnce) {
    BetterRewardedAd ad(Units.oneMoreChance);
    Listen(ad);
    bool waitingWhenLoaded = false;
    ad.OnAdLoaded.Add(owner, [&](BetterRewardedAd& sender) {
        waitingWhenLoaded = sender.IsShowWhenLoaded();
        EXPECT_FALSE(network().screen().fullScreen) << "the ad came before the listeners";
    });
    ad.SetShowWhenLoaded(true);
    ad.LoadAd({});
    Step(1, QuarterSecond);
    EXPECT_TRUE(waitingWhenLoaded);
    EXPECT_FALSE(ad.IsShowWhenLoaded());
    ASSERT_TRUE(network().screen().fullScreen);
    // Five quarter-second frames outlast the one-second countdown, so the first ad is gone before
    // the wrapper is used again.
    Step(5, QuarterSecond);
    ASSERT_FALSE(network().screen().fullScreen);

    seen.clear();
    ad.LoadAd({});  // the same wrapper loads again
    // The load is answered in frame 7, after the one frame and the five before it. The eighth
    // frame gives an ad wrongly shown time to appear.
    Step(2, QuarterSecond);
    EXPECT_TRUE(ad.IsLoaded());
    EXPECT_FALSE(network().screen().fullScreen) << "an old wish showed the next load";
    EXPECT_EQ(seen, (Notes{"loaded@7"}));
}

// Destroyed between Show and the next frame. Left alone, the ad would open in frame 2 and close in
// 5; six more frames cover both, and neither may be noted.
TEST_F(AdWrapperTest, ARewardedAdDestroyedHearsNothingMore) {
    BetterRewardedAd ad(Units.oneMoreChance);
    Listen(ad);
    ad.LoadAd({});
    Step(1, QuarterSecond);
    ad.Show();
    ad.Destroy();
    Step(6, QuarterSecond);
    EXPECT_EQ(seen, (Notes{"loaded@1"}));
}

// The click falls between frames 2 and 3, so leaving is noted in 3, and the countdown still ends
// in 5. The four frames end at 6, which puts the failed second load in 7.
TEST_F(AdWrapperTest, AnInterstitialPassesItsAnswersOnAndKnowsWhereItStands) {
    BetterInterstitialAd ad(Units.levelFinished);
    Listen(ad);
    EXPECT_EQ(ad.state(), AdState::None);
    ad.LoadAd({});
    EXPECT_TRUE(ad.IsLoading());
    EXPECT_EQ(ad.state(), AdState::Loading);
    Step(1, QuarterSecond);
    EXPECT_FALSE(ad.IsLoading());
    EXPECT_EQ(ad.state(), AdState::Loaded);
    ad.Show();
    Step(1, QuarterSecond);
    EXPECT_EQ(ad.state(), AdState::Showing);
    EXPECT_TRUE(network().ClickFullScreenAd());
    Step(4, QuarterSecond);
    EXPECT_EQ(ad.state(), AdState::None);
    EXPECT_EQ(seen, (Notes{"loaded@1", "opening@2", "leaving@3", "closed@5"}));

    seen.clear();
    // Changed only now, so the same wrapper first goes through a full load and show, then through
    // a failed load, and must clear its loading flag in both.
    network().settings().fill = false;
    ad.LoadAd({});
    Step(1, QuarterSecond);
    EXPECT_FALSE(ad.IsLoading());
    EXPECT_EQ(seen, (Notes{"failedToLoad:NoFill@7"}));
}

// The load succeeds and only the show is refused. No listener is attached, so the wrapper has to
// return to None by itself.
TEST_F(AdWrapperTest, AnInterstitialRefusedByTheNetworkIsNotTakenForShowing) {
    network().settings().failToShow = true;
    BetterInterstitialAd ad(Units.levelFinished);
    ad.LoadAd({});
    Step(1, QuarterSecond);
    ad.Show();
    Step(1, QuarterSecond);
    EXPECT_EQ(ad.state(), AdState::None);
}

TEST_F(AdWrapperTest, AnInterstitialDestroyedHearsNothingMoreAndLoadsNoMore) {
    BetterInterstitialAd ad(Units.levelFinished);
    Listen(ad);
    ad.LoadAd({});
    // Comes before the frame that would answer the load, so an answer already on its way has to be
    // dropped.
    ad.Destroy();
    Step(1, QuarterSecond);
    EXPECT_FALSE(ad.IsLoaded());
    // A destroyed wrapper stays unusable: this second load must bring neither an ad nor a failure
    // note.
    ad.LoadAd({});
    Step(1, QuarterSecond);
    EXPECT_FALSE(ad.IsLoaded());
    EXPECT_TRUE(seen.empty());
}

TEST_F(AdWrapperTest, TheBannerShowsAlongItsEdgeOnceLoadedUntilDestroyed) {
    // The screen has to be set before Prepare, which works out the size from it. At 480 dots per
    // inch one density-independent pixel is 480 / 160 = 3 pixels, so the width is 1080 / 3 = 360.
    engine().device().screenWidth = 1080;
    engine().device().screenHeight = 1920;
    engine().device().dpi = 480;
    auto& banner = Make("Banner").AddComponent<beetle::BannerWrapper>();
    EXPECT_FALSE(banner.HasBannerView());
    EXPECT_EQ(banner.state(), AdState::None);
    // Makes the view with its size, edge and identifier, but asks the network for nothing; that
    // takes the LoadAd below.
    banner.Prepare(Units.banner, engine::sdk::AdPosition::Bottom);
    ASSERT_TRUE(banner.HasBannerView());
    EXPECT_EQ(banner.bannerView()->size(), (engine::sdk::AdSize{360, 54}));
    EXPECT_EQ(banner.bannerView()->position(), engine::sdk::AdPosition::Bottom);
    EXPECT_EQ(banner.bannerView()->adUnitId(), Units.banner);
    banner.LoadAd({});
    EXPECT_EQ(banner.state(), AdState::Loading);
    Step();
    // A banner has no separate show call: the answer to the load takes it straight from Loading to
    // Showing.
    EXPECT_EQ(banner.state(), AdState::Showing);
    ASSERT_EQ(network().screen().banners.size(), 1u);

    // Takes effect within the call: the view, the state and the network's screen are all checked
    // without another frame.
    banner.DestroyAd();
    EXPECT_FALSE(banner.HasBannerView());
    EXPECT_EQ(banner.state(), AdState::None);
    EXPECT_TRUE(network().screen().banners.empty());
    banner.DestroyAd();  // nothing left to destroy

    network().settings().fill = false;
    // The same component can be prepared again after DestroyAd, here for the other edge, and a
    // load without fill has to bring it back from Loading to None.
    banner.Prepare(Units.banner, engine::sdk::AdPosition::Top);
    banner.LoadAd({});
    Step();
    EXPECT_EQ(banner.state(), AdState::None) << "no fill, no banner";
    EXPECT_TRUE(network().screen().banners.empty());
}

}  // namespace

// Full-screen ads as the player meets them: a card with a countdown on real time and a close
// control; an interstitial closes once its countdown is over; a rewarded ad pays its reward
// when the countdown runs out, at most once per showing and always before that showing's
// close; the viewer setting plays the player; failures to show come as events, not cards.
#include <gtest/gtest.h>

#include "ad_fixture.h"
#include "platform/input/input_state.h"

namespace {

using namespace engine::sdk;
using testing_support::AdTest;
using testing_support::Units;

constexpr double Step4 = 0.25;  // four frames a second: exact sums of real time

class FullScreenAdTest : public AdTest {
  protected:
    FullScreenAdTest() {
        network().settings().countdownSeconds = 1.0;
        network().settings().rewardType = "coins";
        network().settings().rewardAmount = 3;
    }
    // Loads the ad and clears the notes, so that a test reads only what showing does.
    template <typename Ad>
    void Loaded(Ad& ad) {
        Watch(ad);
        ad.LoadAd({});
        Step(1, Step4);
        ASSERT_TRUE(ad.IsLoaded());
        seen.clear();
    }
    const std::optional<FullScreenAdCard>& card() { return network().screen().fullScreen; }
};

TEST_F(FullScreenAdTest, AnInterstitialShowsACardThatClosesOnlyAfterItsCountdown) {
    network().settings().viewer = AdViewer::Person;
    InterstitialAd ad(Units.levelFinished);
    ad.Show();  // not loaded: nothing at all
    Step(1, Step4);
    EXPECT_FALSE(card());
    Loaded(ad);

    ad.Show();
    EXPECT_FALSE(ad.IsLoaded()) << "a load serves one showing";
    ASSERT_TRUE(card());
    EXPECT_EQ(card()->format, AdFormat::Interstitial);
    EXPECT_EQ(card()->unitId, Units.levelFinished);
    EXPECT_FALSE(card()->closeAvailable);
    EXPECT_FALSE(network().CloseFullScreenAd());
    Step(2, Step4);
    EXPECT_DOUBLE_EQ(card()->secondsLeft, 0.5);
    EXPECT_FALSE(network().CloseFullScreenAd());
    Step(2, Step4);
    EXPECT_DOUBLE_EQ(card()->secondsLeft, 0.0);
    EXPECT_TRUE(card()->closeAvailable);
    EXPECT_TRUE(network().CloseFullScreenAd());
    EXPECT_FALSE(card());
    EXPECT_EQ(seen, (std::vector<std::string>{"opening@3"}));  // closed comes in the next drain
    Step(1, Step4);
    EXPECT_EQ(seen, (std::vector<std::string>{"opening@3", "closed@7"}));
    ad.Show();
    Step(1, Step4);
    EXPECT_FALSE(card()) << "shown twice on one load";
}

TEST_F(FullScreenAdTest, ATapOnAnInterstitialLeavesTheApplication) {
    network().settings().viewer = AdViewer::Person;
    InterstitialAd ad(Units.levelFinished);
    Loaded(ad);
    EXPECT_FALSE(network().ClickFullScreenAd());
    ad.Show();
    EXPECT_TRUE(network().ClickFullScreenAd());
    Step(1, Step4);
    EXPECT_EQ(seen, (std::vector<std::string>{"opening@2", "leaving@2"}));
}

TEST_F(FullScreenAdTest, WhatTheViewerDoesDecidesTheRewardAndTheCloseComesLast) {
    struct Case {
        AdViewer viewer;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {AdViewer::WatchesToEnd, {"opening@2", "reward:coinsx3@4", "closed@4"}},
        {AdViewer::ClosesEarly, {"opening@2", "closed@2"}},
    };
    for (const Case& c : cases) {
        SdkSetup setup;
        setup.ads.loadDelaySeconds = 0;
        setup.ads.countdownSeconds = 0.75;
        setup.ads.rewardType = "coins";
        setup.ads.rewardAmount = 3;
        setup.ads.viewer = c.viewer;
        UseSdk(setup);
        RewardedAd ad(Units.oneMoreChance);
        Loaded(ad);
        ad.Show();
        Step(8, Step4);
        EXPECT_EQ(seen, c.expected);
        EXPECT_FALSE(card());
    }
}

TEST_F(FullScreenAdTest, APersonWhoClosesBeforeTheEndGetsNoRewardAndAfterItGetsOneFirst) {
    network().settings().viewer = AdViewer::Person;
    RewardedAd ad(Units.doubleTheScore);
    Loaded(ad);
    ad.Show();
    Step(2, Step4);
    ASSERT_TRUE(card());
    EXPECT_TRUE(card()->closeAvailable) << "a rewarded ad can always be left";
    EXPECT_TRUE(network().CloseFullScreenAd());
    Step(1, Step4);
    EXPECT_EQ(seen, (std::vector<std::string>{"opening@2", "closed@4"}));

    seen.clear();
    ad.LoadAd({});
    Step(1, Step4);
    seen.clear();
    ad.Show();
    Step(6, Step4);
    ASSERT_TRUE(card());
    EXPECT_TRUE(card()->rewardEarned);
    EXPECT_TRUE(network().CloseFullScreenAd());
    EXPECT_FALSE(network().CloseFullScreenAd());
    Step(1, Step4);
    EXPECT_EQ(seen, (std::vector<std::string>{"opening@6", "reward:coinsx3@9", "closed@12"}));
}

// A player whose close comes in the very frame the countdown runs out: the ad's own screen
// takes the frame's input (here Escape) before the network's turn, and still the reward is
// paid first.
TEST_F(FullScreenAdTest, ACloseInTheFrameTheCountdownEndsStillPaysTheRewardFirst) {
    network().settings().viewer = AdViewer::Person;
    RewardedAd ad(Units.oneMoreChance);
    Loaded(ad);
    ad.Show();
    Step(3, Step4);  // 0.75 s shown: no reward yet
    engine().inputCollector().KeyEvent(engine::Key::Escape, true);
    Step(1, Step4);  // 1.0 s: the close comes before the network's own turn
    EXPECT_FALSE(card());
    EXPECT_EQ(seen, (std::vector<std::string>{"opening@2", "reward:coinsx3@5", "closed@5"}));
}

TEST_F(FullScreenAdTest, EachShowingPaysItsRewardOnceBeforeItsOwnClose) {
    RewardedAd ad(Units.oneMoreChance);
    int rewards = 0;
    int closes = 0;
    std::vector<int> rewardsAtClose;
    ad.OnUserEarnedReward.Add(owner, [&](const Reward&) { ++rewards; });
    ad.OnAdClosed.Add(owner, [&] {
        ++closes;
        rewardsAtClose.push_back(rewards);
    });
    for (int showing = 0; showing < 3; ++showing) {
        ad.LoadAd({});
        Step(1, Step4);
        ad.Show();
        Step(12, Step4);
    }
    EXPECT_EQ(rewards, 3);
    EXPECT_EQ(closes, 3);
    EXPECT_EQ(rewardsAtClose, (std::vector<int>{1, 2, 3}));
}

TEST_F(FullScreenAdTest, ACountdownRunsOnRealTimeWhileTheRideIsPaused) {
    engine::Time::SetTimeScale(0);
    RewardedAd ad(Units.oneMoreChance);
    Loaded(ad);
    ad.Show();
    Step(4, Step4);
    EXPECT_EQ(seen, (std::vector<std::string>{"opening@2", "reward:coinsx3@5", "closed@5"}));
}

TEST_F(FullScreenAdTest, AdsThatCannotShowSayItAndShowNothing) {
    RewardedAd notLoaded(Units.oneMoreChance);
    Watch(notLoaded);
    notLoaded.Show();
    EXPECT_TRUE(seen.empty()) << "answered inside the call";
    Step(1, Step4);
    EXPECT_EQ(seen, (std::vector<std::string>{"failedToShow:NotReady@1"}));

    network().settings().failToShow = true;
    RewardedAd refused(Units.doubleTheScore);
    InterstitialAd interstitial(Units.levelFinished);
    Loaded(refused);
    Loaded(interstitial);
    refused.Show();
    interstitial.Show();
    Step(12, Step4);
    EXPECT_EQ(seen, (std::vector<std::string>{"failedToShow:ShowFailed@4"}));
    EXPECT_FALSE(card());
}

TEST_F(FullScreenAdTest, OnlyOneFullScreenAdShowsAtATime) {
    network().settings().viewer = AdViewer::Person;
    InterstitialAd first(Units.levelFinished);
    RewardedAd second(Units.oneMoreChance);
    Loaded(first);
    Loaded(second);
    first.Show();
    second.Show();
    Step(1, Step4);
    EXPECT_EQ(seen, (std::vector<std::string>{"opening@3", "failedToShow:ShowFailed@3"}));
    EXPECT_EQ(card()->format, AdFormat::Interstitial);
}

TEST_F(FullScreenAdTest, AnAdDroppedWhileShowingLeavesItsCardButHearsNothing) {
    network().settings().viewer = AdViewer::Person;
    auto ad = std::make_unique<RewardedAd>(Units.oneMoreChance);
    Loaded(*ad);
    ad->Show();
    ad.reset();
    Step(5, Step4);
    EXPECT_TRUE(seen.empty());
    ASSERT_TRUE(card());
    EXPECT_TRUE(network().CloseFullScreenAd());
    Step(1, Step4);
    EXPECT_TRUE(seen.empty());
}

}  // namespace

namespace {

// The network signs each reward it grants for the game's server: with its settings' key, over
// the unit, the signed-in player and the ride so far, as its stamp says; no ride, no token.
TEST_F(FullScreenAdTest, EachRewardIsSignedOverItsUnitThePlayerAndTheRideSoFar) {
    std::optional<RideStamp> ride;
    network().StampRidesWith([&] { return ride; });
    network().PlayerIdFrom([] { return std::string("0123456789abcdef"); });
    RewardedAd ad(Units.doubleTheScore);
    for (const bool inRide : {false, true}) {
        SCOPED_TRACE(inRide);
        if (inRide) ride = RideStamp{812, std::string(64, 'c')};
        Loaded(ad);
        ad.Show();
        Step(8, Step4);
        ASSERT_FALSE(network().grants().empty());
        const AdNetwork::Grant& grant = network().grants().back();
        EXPECT_EQ(grant.unitId, Units.doubleTheScore);
        if (!inRide) {
            EXPECT_FALSE(grant.token);
            continue;
        }
        ASSERT_TRUE(grant.token);
        EXPECT_EQ(grant.token->frames, 812u);
        EXPECT_EQ(grant.token->signature,
                  SignReward(AccountSettings{}.rewardSigningKey, Units.doubleTheScore,
                             "0123456789abcdef", std::string(64, 'c')));
        EXPECT_NE(grant.token->signature,
                  SignReward(AccountSettings{}.rewardSigningKey, Units.oneMoreChance,
                             "0123456789abcdef", std::string(64, 'c')))
            << "another unit signs differently";
    }
    EXPECT_EQ(network().grants().size(), 2u);
}

}  // namespace

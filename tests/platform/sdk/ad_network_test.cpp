// The ad network's own side: initialisation answers once per call in a later frame with
// every adapter's state; the request configuration in force applies to later loads; loads
// are filled, or not, after their delay, through the dispatcher, and only the newest load of
// an ad is answered.
#include <gtest/gtest.h>

#include <memory>

#include "ad_fixture.h"

namespace {

using namespace engine::sdk;
using testing_support::AdTest;
using testing_support::Units;

using AdNetworkTest = AdTest;

// Checks what the ad network does with initialisation, request settings and loads, mostly by
// calling, stepping frames and comparing the noted events. Load outcomes follow the network's
// settings, which a test changes before it makes the load. An answer needs a step to arrive, so
// tests look once before stepping, for an answer inside the call, and often step further than
// needed, to catch a second or unwanted one.
TEST_F(AdNetworkTest, InitialisationAnswersOnceInALaterFrameWithEachAdapterAsTheSettingSays) {
    for (const bool ready : {true, false}) {
        network().settings().adaptersReady = ready;
        int calls = 0;
        AdapterStatusMap got;
        MobileAds::Initialize([&](const AdapterStatusMap& m) {
            ++calls;
            got = m;
        });
        EXPECT_EQ(calls, 0) << "answered inside the call";
        // One callback is expected; the spare frames would let a repeated one raise the count to
        // 2.
        Step(3);
        ASSERT_EQ(calls, 1);
        ASSERT_EQ(got.size(), network().settings().adapters.size());
        for (const auto& [name, status] : got)
            EXPECT_EQ(status.state, ready ? AdapterState::Ready : AdapterState::NotReady) << name;
    }
}

TEST_F(AdNetworkTest, TheRequestConfigurationInForceGoesWithEveryLaterLoad) {
    EXPECT_EQ(MobileAds::GetRequestConfiguration(), RequestConfiguration{});
    InterstitialAd before(Units.levelFinished);
    // Nothing is stepped in this test: a load is recorded within LoadAd, together with the
    // configuration of that moment, so the change below must not reach this record.
    before.LoadAd({});

    // Works on a copy of the current configuration, so fields not set here keep their values, and
    // nothing is in force until it is handed back.
    RequestConfiguration c = MobileAds::GetRequestConfiguration();
    c.maxAdContentRating = MaxAdContentRating::PG;
    c.tagForUnderAgeOfConsent = TagForUnderAgeOfConsent::True;
    MobileAds::SetRequestConfiguration(c);
    EXPECT_EQ(MobileAds::GetRequestConfiguration(), c);
    RewardedAd after(Units.oneMoreChance);
    after.LoadAd(AdRequest{true});

    const auto& loads = network().loads();
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(loads[0].configuration, RequestConfiguration{});
    EXPECT_FALSE(loads[0].request.tagForChildDirectedTreatment);
    EXPECT_EQ(loads[1].configuration, c);
    EXPECT_TRUE(loads[1].request.tagForChildDirectedTreatment);
    EXPECT_EQ(loads[1].format, AdFormat::Rewarded);
    EXPECT_EQ(loads[1].unitId, Units.oneMoreChance);
}

TEST_F(AdNetworkTest, TheIosPauseOptionIsKept) {
    EXPECT_FALSE(network().iOSAppPauseOnBackground());
    MobileAds::SetiOSAppPauseOnBackground(true);
    EXPECT_TRUE(network().iOSAppPauseOnBackground());
}

TEST_F(AdNetworkTest, ALoadIsFilledOrRefusedAsTheSettingsAndTheUnitSay) {
    struct Case {
        bool fill;
        std::string unit;
        std::string expected;
    };
    // The last case has fill on and still fails: a unit the account does not know is refused
    // whatever the fill setting says.
    const Case cases[] = {
        {true, Units.levelFinished, "loaded"},
        {false, Units.levelFinished, "failedToLoad:NoFill"},
        {true, "someone-elses-unit", "failedToLoad:InvalidRequest"},
    };
    for (const Case& c : cases) {
        // The cases share one engine, so old notes must go, while the frame count runs on. Each
        // pass steps three frames, which puts the answers in frames 1, 4 and 7; hence the expected
        // text is built from frame().
        seen.clear();
        network().settings().fill = c.fill;
        InterstitialAd interstitial(c.unit);
        RewardedAd rewarded(c.unit);
        BannerView banner(c.unit, {}, AdPosition::Bottom);
        Watch(interstitial);
        Watch(rewarded);
        Watch(banner);
        interstitial.LoadAd({});
        rewarded.LoadAd({});
        banner.LoadAd({});
        EXPECT_TRUE(seen.empty()) << "answered inside the call";
        Step();
        const std::string want = c.expected + "@" + std::to_string(frame());
        EXPECT_EQ(seen, (std::vector<std::string>{want, want, want})) << c.unit;
        const bool filled = c.expected == "loaded";
        EXPECT_EQ(interstitial.IsLoaded(), filled);
        EXPECT_EQ(rewarded.IsLoaded(), filled);
        EXPECT_EQ(banner.IsLoaded(), filled);
        Step(2);
        EXPECT_EQ(seen.size(), 3u) << "answered twice";
    }
}

TEST_F(AdNetworkTest, ALoadAnswersAfterItsDelayInRealTimeEvenWhileTheRideIsPaused) {
    network().settings().loadDelaySeconds = 2.0;
    engine::Time::SetTimeScale(0);
    RewardedAd ad(Units.doubleTheScore);
    Watch(ad);
    ad.LoadAd({});
    // Quarter seconds add up exactly in binary, so seven frames stay below the 2 s delay and the
    // eighth meets it, giving "loaded@8".
    Step(7, 0.25);  // 1.75 s
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(ad.IsLoaded());
    Step(1, 0.25);
    EXPECT_EQ(seen, (std::vector<std::string>{"loaded@8"}));
    EXPECT_TRUE(ad.IsLoaded());
}

TEST_F(AdNetworkTest, IsLoadedTurnsTrueOnlyWithTheLoadedEvent) {
    RewardedAd ad(Units.oneMoreChance);
    bool loadedWhenTold = false;
    // Reads the state from inside the handler, which shows that the ad already counts as loaded
    // when its event is raised.
    ad.OnAdLoaded.Add(owner, [&] { loadedWhenTold = ad.IsLoaded(); });
    ad.LoadAd({});
    sdk().answers().Advance();  // due answers are posted, not yet run
    EXPECT_FALSE(ad.IsLoaded());
    Step();
    EXPECT_TRUE(loadedWhenTold);
}

TEST_F(AdNetworkTest, OnlyTheNewestLoadOfAnAdIsAnswered) {
    network().settings().loadDelaySeconds = 0.5;
    InterstitialAd ad(Units.levelFinished);
    Watch(ad);
    ad.LoadAd({});
    Step(1, 0.25);
    ad.LoadAd({});
    // The first load is due at 0.5 s, frame 2, and the second at 0.75 s, frame 3. Running on to
    // frame 5 leaves room for a stray extra answer to show.
    Step(4, 0.25);
    // 0.5 s after the second load; the first one's answer, due a frame earlier, is dropped.
    EXPECT_EQ(seen, (std::vector<std::string>{"loaded@3"}));
}

TEST_F(AdNetworkTest, ADestroyedOrDroppedAdHearsNothingMore) {
    InterstitialAd destroyed(Units.levelFinished);
    Watch(destroyed);
    destroyed.LoadAd({});
    destroyed.Destroy();
    auto dropped = std::make_unique<RewardedAd>(Units.oneMoreChance);
    Watch(*dropped);
    dropped->LoadAd({});
    // The ad goes while its load is still waiting, so the answer must not reach the freed object.
    dropped.reset();
    Step(2);
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(destroyed.IsLoaded());
    destroyed.LoadAd({});
    Step(2);
    EXPECT_TRUE(seen.empty());
    // The load asked of the destroyed ad never got to the network: only the two made before the
    // ads went are recorded.
    EXPECT_EQ(network().loads().size(), 2u);
}

}  // namespace

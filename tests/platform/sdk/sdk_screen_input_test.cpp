// The player's hands on the ad card and the rating card, through the engine's own frame: a
// press and release on a control works it, a press that slides onto one does not, keys close
// what may be closed, and while a card covers the game the game sees no input at all. A
// banner alone takes nothing.
#include <gtest/gtest.h>

#include "ad_fixture.h"
#include "platform/input/input_state.h"
#include "platform/sdk/review_store.h"
#include "platform/sdk/sdk_screen_layout.h"

namespace {

using namespace engine::sdk;
using engine::Key;
using engine::Rect;
using engine::Vec2;
using testing_support::AdTest;
using testing_support::Units;

// Feeds mouse, touch and key events to the engine's input collector, steps frames, and checks what
// the ad card, the rating card and the game's own input make of them. Show and ShowCard bring a
// card up through its full sequence, load then show or request then launch, before a test touches
// it. Click positions come from the same layout functions the cards have, worked out for 1080 by
// 1920, so they hold only for a screen of that size.
class SdkScreenInputTest : public AdTest {
  protected:
    // A one-second countdown is short enough to wait out and still long enough to be running at
    // the first click. personDismisses keeps the rating card up until input closes it.
    SdkScreenInputTest() {
        network().settings().viewer = AdViewer::Person;
        network().settings().countdownSeconds = 1;
        sdk().review().settings().personDismisses = true;
    }
    // One frame with a press at `from` and its release at `to`, as the mouse gives them.
    void Click(Vec2 from, Vec2 to) {
        // The press and the release each get a frame of their own, so the card sees where the
        // press began and where it ended.
        auto& in = engine().inputCollector();
        in.MouseMove(from);
        in.MouseButton(true);
        Step();
        in.MouseMove(to);
        in.MouseButton(false);
        Step();
    }
    void Click(Rect r) { Click(r.center(), r.center()); }
    void Press(Key k) {
        engine().inputCollector().KeyEvent(k, true);
        Step();
        engine().inputCollector().KeyEvent(k, false);
        Step();
    }
    template <typename Ad>
    void Show(Ad& ad) {
        Watch(ad);
        ad.LoadAd({});
        Step();
        ASSERT_TRUE(ad.IsLoaded());
        ad.Show();
        Step();
        // Drops what was noted while the ad loaded and opened, so a test finds only the events its
        // own input caused.
        seen.clear();
    }
    void ShowCard() {
        std::optional<ReviewInfo> ticket;
        // The callback writes to a local, which works because the step below completes the request
        // before this method returns.
        sdk().review().RequestReviewFlow().OnCompleted(
            [&](const ReviewRequestResult& r) { ticket = r.info; });
        Step();
        ASSERT_TRUE(ticket);
        sdk().review().LaunchReviewFlow(*ticket);
        ASSERT_TRUE(sdk().review().card());
    }
    const AdCardLayout ad = LayOutAdCard(1080, 1920);
    const RatingCardLayout rating = LayOutRatingCard(1080, 1920);
};

TEST_F(SdkScreenInputTest,
       TheAdCardsCloseControlClosesItOnceItIsThereAndItsButtonLeavesForTheAdvertiser) {
    InterstitialAd interstitial(Units.levelFinished);
    Show(interstitial);
    Click(ad.close);
    EXPECT_TRUE(network().screen().fullScreen) << "an interstitial's countdown still runs";
    Click(ad.learnMore);
    EXPECT_EQ(seen.size(), 1u);
    // Notes read "name@frame", so the first eight characters are compared and the frame number is
    // left out.
    EXPECT_EQ(seen.front().substr(0, 8), "leaving@");
    // The countdown has to be over before the slid press. Otherwise the close control would refuse
    // it for the countdown, and the slide would prove nothing.
    StepSeconds(1);
    Click(ad.learnMore.center(), ad.close.center());
    EXPECT_TRUE(network().screen().fullScreen) << "a press that slid onto the close control";
    Click(ad.close);
    EXPECT_FALSE(network().screen().fullScreen);
}

TEST_F(SdkScreenInputTest, EscapeLeavesARewardedAdAtOnceWithoutItsReward) {
    RewardedAd rewarded(Units.oneMoreChance);
    Show(rewarded);
    Press(Key::Escape);
    EXPECT_FALSE(network().screen().fullScreen);
    for (const std::string& s : seen)
        EXPECT_EQ(s.find("reward"), std::string::npos) << s;
}

TEST_F(SdkScreenInputTest, TheGameSeesNoInputWhileACardCoversItAndAllOfItOnceItIsGone) {
    RewardedAd rewarded(Units.oneMoreChance);
    Show(rewarded);
    auto& in = engine().inputCollector();
    in.TouchDown(0, {300, 300});
    in.KeyEvent(Key::Left, true);
    Step();
    EXPECT_TRUE(engine().input().touches.empty());
    EXPECT_FALSE(engine().input().GetKey(Key::Left));
    // Both are let go while the card still shows, so the later press of Left is a new one.
    // GetKeyDown answers to the moment of pressing, not to a key held since before.
    in.TouchUp(0, {300, 300});
    in.KeyEvent(Key::Left, false);
    Step();
    Click(ad.close);
    in.KeyEvent(Key::Left, true);
    Step();
    EXPECT_TRUE(engine().input().GetKeyDown(Key::Left)) << "the game has its hands back";
}

TEST_F(SdkScreenInputTest, ABannerAloneTakesNoInput) {
    BannerView banner(Units.banner, AdSize{320, 50}, AdPosition::Bottom);
    banner.LoadAd({});
    Step(2);
    ASSERT_FALSE(network().screen().banners.empty());
    engine().inputCollector().TouchDown(0, {540, 10});
    Step();
    // The touch reaches the game with the banner on screen, unlike under a full-screen ad.
    EXPECT_EQ(engine().input().touches.size(), 1u);
}

TEST_F(SdkScreenInputTest, TheRatingCardTakesStarsThenSubmitsThemOrIsLeftWithNone) {
    struct Case {
        const char* name;
        std::vector<int> starsTapped;  // 1-based
        bool submitByEnter;
        bool leave;  // "Not now" (or Escape, below) instead of submitting
        std::vector<int> rated;
    };
    const Case cases[] = {
        {"four stars, submitted", {4}, false, false, {4}},
        {"a change of mind", {2, 5}, true, false, {5}},
        {"not now after a star", {3}, false, true, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The new engine starts with no ratings, so each case can compare the whole list. It also
        // loses what the constructor set, which is why personDismisses is set again.
        Recreate({});
        sdk().review().settings().personDismisses = true;
        ShowCard();
        Click(rating.submit);
        ASSERT_TRUE(sdk().review().card()) << "submit needs a star first";
        for (const int star : c.starsTapped)
            Click(rating.stars[static_cast<std::size_t>(star - 1)]);
        // The last star tapped counts: after 2 and then 5 the card holds 5.
        EXPECT_EQ(sdk().review().card()->stars, c.starsTapped.back());
        if (c.leave)
            Click(rating.notNow);
        else if (c.submitByEnter)
            Press(Key::Enter);
        else
            Click(rating.submit);
        EXPECT_FALSE(sdk().review().card());
        // Leaving with "Not now" records 0, even though three stars had been tapped.
        EXPECT_EQ(sdk().review().ratings(), c.rated);
    }
    // Goes on with the last case's engine, where personDismisses is still set.
    ShowCard();
    Press(Key::Escape);
    EXPECT_FALSE(sdk().review().card());
}

}  // namespace

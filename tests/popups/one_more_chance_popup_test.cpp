// The offer to go on after the time is up: the ring empties in five seconds of real time while
// the ride stands paused, the decline control shows from half time, a decline or a lapse ends
// the ride, continue freezes the ring under the ad, an early close lets it run on, and the
// reward gives the level its full time again, once per ride.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ad_manager_object.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "popups/one_more_chance_popup.h"
#include "popups/time_is_up_popup.h"
#include "ride/level_manager.h"
#include "ride/ride_fixture.h"
#include "ride/time_manager.h"
#include "scenes/dynamic_sound_manager.h"
#include "services/ad_manager.h"
#include "support/engine_fixture.h"
#include "support/instant_ads.h"
#include "support/manager_parts.h"
#include "support/popup_fixture.h"

namespace {

using beetle::OneMoreChancePopup;
using State = beetle::Popup::State;

constexpr double OfferFrame = 1.0 / 32;  // exact in binary: the ring's seconds add up exactly
constexpr int FramesPerSecond = 32;

// Adds the offer as the ride scene authors it (the ring and the decline control on its bar)
// and the result screen, and hands both to the level controller.
struct OfferParts {
    OneMoreChancePopup* offer = nullptr;
    engine::Image* ring = nullptr;
    engine::GameObject* decline = nullptr;
    beetle::TimeIsUpPopup* result = nullptr;

    static OfferParts Author(engine::Scene& scene, beetle::LevelManager& levels) {
        OfferParts p;
        engine::GameObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();
        p.offer = &testing_support::MakePopup<OneMoreChancePopup>(scene, "OneMoreChance",
                                                                  &canvas.transform());
        engine::Transform& bar = p.offer->transform().GetChild(1);
        engine::GameObject& ring = scene.CreateObject("Ring", &bar);
        ring.AddComponent<engine::RectTransform>();
        p.ring = &ring.AddComponent<engine::Image>();
        p.ring->type = engine::ImageType::Filled;
        p.decline = &scene.CreateObject("NoThanks", &bar);
        p.decline->AddComponent<engine::RectTransform>();
        p.offer->fillImage = p.ring;
        p.offer->noThanksText = &p.decline->AddComponent<engine::Text>();
        p.result = &testing_support::MakePopup<beetle::TimeIsUpPopup>(scene, "TimeIsUp",
                                                                      &canvas.transform());
        levels.oneMoreChancePopup = p.offer;
        levels.timeIsUpPopup = p.result;
        return p;
    }
};

// The offer on its own, over a level controller, a timer and the ads service, with the ride
// paused as at time up. Ads play out at once; the ads service does not know the offer until
// WireAds, so until then an ad's reward or close reaches no one and the test answers itself.
class OfferTest : public testing_support::EngineTest {
  protected:
    OfferTest() { Build(); }
    ~OfferTest() override { engine_.reset(); }

    void Build() {
        testing_support::UseInstantAds();
        engine().BeginBuild();
        engine::GameObject& managers = Make("Managers");
        levels = &managers.AddComponent<beetle::LevelManager>();
        timer = &managers.AddComponent<beetle::TimeManager>();
        // The result screen's marks play on it.
        auto& sound = managers.AddComponent<beetle::DynamicSoundManager>();
        sound.effectSource = &managers.AddComponent<engine::AudioSource>();
        beetle::AddAdManager(scene());
        ads = scene().Find("AdManager")->GetComponent<beetle::AdManager>();
        parts = OfferParts::Author(scene(), *levels);
        testing_support::AuthorLevelParts(scene(), *levels);
        testing_support::AuthorCountdown(scene(), *timer);
        // The ride's end reads the points; time up and the reward switch the hum.
        testing_support::AuthorScorePanel(scene(), managers.AddComponent<beetle::PointManager>());
        testing_support::AuthorEngineHum(scene());
        Make("Beetle").AddComponent<testing_support::StillCar>();  // the points read its speed
        engine().EndBuild();
        Step(1);
        levels->SetOneMoreChanceAvailable(true);
        timer->GameStarted();
        Step(1);
        timer->PauseGame();
    }
    void Rebuild() {
        Recreate({});
        Build();
    }

    void WireAds() { ads->RefreshPopupReference(); }

    OneMoreChancePopup& offer() { return *parts.offer; }
    float Left() { return offer().remainingWaitTime(); }
    float Fill() { return parts.ring->fillAmount; }
    bool DeclineShown() { return parts.decline->activeSelf(); }
    bool RideEnded() { return parts.result->shown(); }
    void Seconds(double s) { Step(static_cast<int>(s * FramesPerSecond), OfferFrame); }

    beetle::LevelManager* levels = nullptr;
    beetle::TimeManager* timer = nullptr;
    beetle::AdManager* ads = nullptr;
    OfferParts parts;
};

TEST_F(OfferTest, DoingNothingTheRingEmptiesInFiveRealSecondsAndTheRideEndsInTheNextFrame) {
    ASSERT_EQ(engine::Time::timeScale(), 0);
    offer().Show();
    EXPECT_TRUE(offer().IsOpen());
    EXPECT_TRUE(offer().started());
    EXPECT_EQ(Fill(), 1);
    for (int frame = 1; frame <= 5 * FramesPerSecond; ++frame) {
        Step(1, OfferFrame);
        const float left = 5.0f - static_cast<float>(frame) / FramesPerSecond;
        ASSERT_EQ(Left(), left) << "frame " << frame;
        ASSERT_EQ(Fill(), left / 5) << "frame " << frame;
        ASSERT_FALSE(RideEnded()) << "frame " << frame;
    }
    EXPECT_EQ(Fill(), 0) << "empty after five seconds";
    EXPECT_TRUE(offer().IsOpen());

    Step(1, OfferFrame);
    EXPECT_TRUE(RideEnded()) << "the result screen follows in the next frame";
    EXPECT_EQ(offer().state(), State::Closing);
    EXPECT_FALSE(offer().started());
    EXPECT_EQ(Fill(), 1) << "ready for a next time";
    EXPECT_EQ(Left(), 5);
    EXPECT_EQ(engine::Time::timeScale(), 0) << "the ride stays paused behind the result";
    Seconds(0.25);
    EXPECT_EQ(offer().state(), State::Closed);
    EXPECT_FALSE(timer->IsCounting());
}

TEST_F(OfferTest, TheDeclineControlShowsInTheFirstFrameThatStartsWithHalfTheTimeLeft) {
    struct Case {
        double frame;
        int firstShownFrame;  // the frame that starts with 2.5 s left
    };
    const std::vector<Case> cases{{1.0 / 32, 81}, {1.0 / 64, 161}, {0.25, 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "frames of " << c.frame << " s");
        parts.decline->SetActive(true);  // whatever the scene left it at
        offer().Show();
        EXPECT_FALSE(DeclineShown()) << "hidden when the offer opens";
        int frame = 0;
        while (offer().started()) {
            Step(1, c.frame);
            ++frame;
            if (!offer().started()) break;
            ASSERT_EQ(DeclineShown(), frame >= c.firstShownFrame) << "frame " << frame;
        }
        EXPECT_EQ(frame, static_cast<int>(5 / c.frame) + 1) << "lapsed one frame after empty";
        Seconds(0.25);
        ASSERT_EQ(offer().state(), State::Closed);
    }
}

TEST_F(OfferTest, DecliningAtThreeSecondsEndsTheRideAtOnceAndTheNextRingIsFull) {
    offer().Show();
    Seconds(3);
    ASSERT_TRUE(DeclineShown());
    ASSERT_EQ(Left(), 2);
    offer().NoThanksClicked();
    EXPECT_TRUE(RideEnded()) << "at once, not in a later frame";
    EXPECT_EQ(offer().state(), State::Closing);
    EXPECT_FALSE(offer().started());
    EXPECT_EQ(Fill(), 1);
    EXPECT_EQ(Left(), 5);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    Seconds(0.25);
    ASSERT_EQ(offer().state(), State::Closed);

    offer().Show();
    EXPECT_EQ(Fill(), 1);
    EXPECT_EQ(Left(), 5);
    EXPECT_FALSE(DeclineShown());
    Step(1, OfferFrame);
    EXPECT_EQ(Left(), 5 - 1.0f / FramesPerSecond) << "a whole five seconds again";
}

TEST_F(OfferTest, ContinueFreezesTheRingAndAnEarlyCloseRunsItOnFromWhereItStood) {
    offer().Show();
    Seconds(1);
    offer().ContinueClicked();
    EXPECT_FALSE(offer().started());
    Seconds(3);  // the ad plays
    EXPECT_EQ(Left(), 4) << "frozen under the ad";
    EXPECT_EQ(Fill(), 0.8f);
    EXPECT_TRUE(offer().IsOpen()) << "it stays open under the ad";
    EXPECT_FALSE(DeclineShown());
    EXPECT_FALSE(RideEnded());

    offer().Resume();  // closed before the reward
    EXPECT_TRUE(offer().started());
    EXPECT_EQ(Left(), 4) << "not refilled";
    int frame = 0;
    while (offer().started()) {
        Step(1, OfferFrame);
        ++frame;
        if (!offer().started()) break;
        // 1.5 s from 4 s left to 2.5 s: frame 49 is the first to start there.
        ASSERT_EQ(DeclineShown(), frame >= 49) << "frame " << frame;
        ASSERT_FALSE(RideEnded());
    }
    EXPECT_EQ(frame, 4 * FramesPerSecond + 1) << "the four seconds left, then the lapse";
    EXPECT_TRUE(RideEnded());
}

TEST_F(OfferTest, ContinueAsksForTheOneMoreChanceAdWhoseRewardResumesTheRide) {
    WireAds();  // the ad is watched to the end at once
    ASSERT_LT(timer->GetRemainingTime(), 30);
    offer().Show();
    Seconds(2);
    offer().ContinueClicked();
    EXPECT_EQ(engine::Time::timeScale(), 0) << "the reward comes back through the frame loop";
    Step(1, OfferFrame);
    EXPECT_FALSE(levels->IsOneMoreChanceAvailable()) << "no second offer in this ride";
    EXPECT_EQ(offer().state(), State::Closing);
    EXPECT_EQ(timer->GetRemainingTime(), 30) << "the level's full allowance";
    EXPECT_TRUE(timer->IsCounting());
    EXPECT_EQ(engine::Time::timeScale(), 1);
    Seconds(6);
    EXPECT_EQ(offer().state(), State::Closed);
    EXPECT_FALSE(RideEnded()) << "the frozen ring never lapses behind the ride";
    EXPECT_FLOAT_EQ(timer->GetRemainingTime(), 24);
}

TEST_F(OfferTest, ARewardThatComesWhileTheRingCountsStopsTheRing) {
    offer().Show();
    Seconds(1);
    offer().UserRewarded({});  // straight from the ads service, with no continue before it
    EXPECT_FALSE(offer().started());
    Seconds(6);
    EXPECT_FALSE(RideEnded()) << "no lapse behind the resumed ride";
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(OfferTest, ShowingAnOfferThatIsAlreadyOpenKeepsItsRing) {
    offer().Show();
    Seconds(2);
    offer().Show();
    EXPECT_EQ(Left(), 3);
    EXPECT_EQ(Fill(), 0.6f);
}

// Once the offer is over (lapsed, declined or rewarded), a tap during its shrink or a late
// answer of the ads service must neither end the ride a second time nor resume it.
TEST_F(OfferTest, LateTapsAndAdAnswersAfterTheOfferEndedChangeNothing) {
    enum class End { Lapse, Decline, Reward };
    enum class Late { Decline, Continue, Reward, Resume };
    const char* endNames[] = {"lapse", "decline", "reward"};
    const char* lateNames[] = {"decline", "continue", "reward", "resume"};
    for (const End end : {End::Lapse, End::Decline, End::Reward}) {
        for (const Late late : {Late::Decline, Late::Continue, Late::Reward, Late::Resume}) {
            for (const bool whileClosing : {true, false}) {
                SCOPED_TRACE(testing::Message()
                             << "ended by " << endNames[static_cast<int>(end)] << ", late "
                             << lateNames[static_cast<int>(late)]
                             << (whileClosing ? " during the shrink" : " once closed"));
                Rebuild();
                WireAds();
                offer().Show();
                Seconds(1);
                switch (end) {
                    case End::Lapse:
                        while (offer().started())
                            Step(1, OfferFrame);
                        break;
                    case End::Decline:
                        Seconds(2);
                        offer().NoThanksClicked();
                        break;
                    case End::Reward:
                        offer().ContinueClicked();
                        Step(1, OfferFrame);
                        break;
                }
                const bool rideGoesOn = end == End::Reward;
                ASSERT_EQ(offer().state(), State::Closing);
                ASSERT_EQ(RideEnded(), !rideGoesOn);
                double sinceEnd = 0;
                if (!whileClosing) {
                    Seconds(0.25);
                    sinceEnd += 0.25;
                    ASSERT_EQ(offer().state(), State::Closed);
                }
                // A second end of the ride would show another score.
                timer->totalBonus = 1;
                const int shownScore = parts.result->multipliedScore();

                switch (late) {
                    case Late::Decline:
                        offer().NoThanksClicked();
                        break;
                    case Late::Continue:
                        offer().ContinueClicked();
                        break;
                    case Late::Reward:
                        offer().UserRewarded({});
                        break;
                    case Late::Resume:
                        offer().Resume();
                        break;
                }
                Seconds(6);
                sinceEnd += 6;
                EXPECT_EQ(RideEnded(), !rideGoesOn);
                EXPECT_EQ(parts.result->multipliedScore(), shownScore) << "the ride ended once";
                EXPECT_EQ(engine::Time::timeScale(), rideGoesOn ? 1 : 0);
                EXPECT_EQ(timer->IsCounting(), rideGoesOn);
                EXPECT_FALSE(offer().started());
                EXPECT_EQ(offer().state(), State::Closed);
                if (rideGoesOn) {
                    EXPECT_FLOAT_EQ(timer->GetRemainingTime(), static_cast<float>(30 - sinceEnd))
                        << "the level's time was given once";
                }
            }
        }
    }
}

// The offer in a small ride: the timer opens it at time up and the whole ride waits on it.
class OfferRideTest : public ride_testing::RideTest {
  protected:
    void BuildOfferRide() {
        testing_support::UseInstantAds();
        BuildRide();
        engine().BeginBuild();
        parts = OfferParts::Author(scene(), *levelManager);
        engine().EndBuild();
        // The ads service answers this offer and result, not the ride's own.
        beetle::AdManager::Instance()->oneMoreChancePopup = parts.offer;
        beetle::AdManager::Instance()->timeIsUpPopup = parts.result;
        Step(1, OfferFrame);
    }
    // Counts down to exactly this many seconds left, in frames of a quarter second and one
    // last shorter frame.
    void CountDownTo(float left) {
        const float toGo = timeManager->GetRemainingTime() - left;
        Step(static_cast<int>(toGo / 0.25f), 0.25);
        const float rest = timeManager->GetRemainingTime() - left;
        if (rest > 0) Step(1, rest);
    }
    // To nothing left, then the frame that sees it.
    void RunOutOfTime() {
        CountDownTo(0);
        Step(1, OfferFrame);
    }
    void Seconds(double s) { Step(static_cast<int>(s * FramesPerSecond), OfferFrame); }

    OneMoreChancePopup& offer() { return *parts.offer; }
    bool RideEnded() { return parts.result->shown(); }

    OfferParts parts;
};

TEST_F(OfferRideTest, TimeUpOpensTheOfferOverAFrozenRideAndItsLapseEndsTheRide) {
    BuildOfferRide();
    HoldSpeed(beetle::BeetleController::MaxSpeed);
    Step(2, OfferFrame);
    // Placed just before time up: earlier, the road behind the car would have taken it.
    CountDownTo(0.25f);
    engine::GameObject& diamond = MakeRoadObject("Diamond", {WayX[0], RestY, 60}, false, 0);
    RunOutOfTime();
    ASSERT_TRUE(offer().IsOpen());
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_FALSE(timeManager->IsCounting());
    const int points = pointManager->GetPoints();
    const float diamondZ = diamond.transform().position().z;

    Seconds(4.75);
    EXPECT_TRUE(offer().IsOpen()) << "the ring counts in real time";
    EXPECT_FALSE(RideEnded());
    EXPECT_EQ(pointManager->GetPoints(), points) << "the ride stands still";
    EXPECT_EQ(diamond.transform().position().z, diamondZ);
    EXPECT_EQ(timeManager->GetRemainingTime(), 0);

    Seconds(0.25);
    Step(1, OfferFrame);
    EXPECT_TRUE(RideEnded()) << "five seconds after time up";
    EXPECT_EQ(offer().state(), State::Closing);
    EXPECT_EQ(engine::Time::timeScale(), 0);
}

TEST_F(OfferRideTest, TheRewardInLevelFourRestartsAtItsFullTimeAndTheNextTimeUpEndsTheRide) {
    BuildOfferRide();
    for (int i = 0; i < 3; ++i) {
        CountDownTo(10);
        levelManager->LevelFinished();
    }
    ASSERT_EQ(levelManager->GetCurrentLevel(), 4);
    const float banked = timeManager->GetTotalBonus();
    RunOutOfTime();
    ASSERT_TRUE(offer().IsOpen());
    Seconds(1);
    offer().ContinueClicked();
    Step(1, OfferFrame);  // the ads service posts the reward to the open offer

    EXPECT_EQ(timeManager->GetRemainingTime(), 27) << "level 4's allowance, not 5 s or 30 s";
    EXPECT_TRUE(timeManager->IsCounting());
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_TRUE(engineAudio->isRunning()) << "the engine sound is back";
    EXPECT_EQ(levelManager->GetCurrentLevel(), 4);
    EXPECT_EQ(timeManager->GetTotalBonus(), banked);
    EXPECT_FALSE(levelManager->IsOneMoreChanceAvailable());
    EXPECT_FALSE(RideEnded());
    const int points = pointManager->GetPoints();
    Seconds(1);
    EXPECT_GT(pointManager->GetPoints(), points) << "the ride goes on";
    EXPECT_EQ(offer().state(), State::Closed);

    RunOutOfTime();
    EXPECT_TRUE(RideEnded()) << "the second time up ends the ride at once";
    EXPECT_FALSE(offer().IsOpen()) << "no second offer";
    EXPECT_EQ(engine::Time::timeScale(), 0);
}

}  // namespace

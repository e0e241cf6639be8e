// The level countdown: allowances over the levels, banked seconds, clock pick-ups and their
// icons, the digits, the pause switches and what happens when the time is up.
#include <climits>
#include <string>
#include <vector>

#include "platform/core/device.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "popups/one_more_chance_popup.h"
#include "popups/pick_up_mover.h"
#include "popups/time_is_up_popup.h"
#include "ride_fixture.h"
#include "support/manager_parts.h"
#include "support/popup_fixture.h"

namespace {

using beetle::CollectibleType;
using beetle::PickUpMover;
using beetle::TimeManager;
using ride_testing::AheadOfCamera;
using ride_testing::RideTest;

// The overlay's countdown panel sits this far above the screen centre.
constexpr float PanelY = 800;

// Tests the timer in a ride with real neighbours, since a level change and the end of the time
// reach the level manager, the popups and the sound as well.
class LevelTimerTest : public RideTest {
  protected:
    // The timer with its digits, the countdown panel on a canvas, a camera at the origin, the
    // icon template, the level controller with its scenery, the points, the sound and the
    // engine hum. The countdown is not started.
    void BuildTimer() {
        // The references are filled in before EndBuild, so they are in place when the components
        // start in the first frame.
        engine().BeginBuild();
        engine::GameObject& cameraObject = Make("Camera");
        cameraObject.tag = "MainCamera";
        auto& camera = cameraObject.AddComponent<engine::Camera>();

        engine::GameObject& canvas = Make("Canvas");
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();
        panel = &Make("RemainingTime", &canvas.transform());
        // The panel lies off the centre, so an icon's start measured from the panel differs from
        // one measured from the screen.
        panel->AddComponent<engine::RectTransform>().SetAnchoredPosition({0, PanelY});
        engine::GameObject& digits = Make("TimeText", &panel->transform());
        digits.AddComponent<engine::RectTransform>();
        text = &digits.AddComponent<engine::Text>();
        // Matches the 30 seconds of level 1, so the display is right before the countdown first
        // writes to it.
        text->text = "30";

        // A template for the icons. The flying ones appear under the panel, where Icons() looks
        // for them.
        engine::GameObject& icon = scene().CreateTemplate("UiCollectible");
        icon.AddComponent<engine::RectTransform>();
        icon.AddComponent<engine::Image>();
        auto& mover = icon.AddComponent<PickUpMover>();

        engine::GameObject& managers = Make("Managers");
        levelManager = &managers.AddComponent<beetle::LevelManager>();
        offer = &testing_support::MakePopup<beetle::OneMoreChancePopup>(scene(), "OneMoreChance");
        result = &testing_support::MakePopup<beetle::TimeIsUpPopup>(scene(), "TimeIsUp");
        levelManager->oneMoreChancePopup = offer;
        levelManager->timeIsUpPopup = result;
        testing_support::AuthorLevelParts(scene(), *levelManager);
        timeManager = &managers.AddComponent<TimeManager>();
        timeManager->timeText = text;
        timeManager->cam = &camera;
        timeManager->remainingTime = panel;
        timeManager->uiCollectible = &mover;

        // What the level change and the ride's end call beside the timer.
        Make("Beetle").AddComponent<ride_testing::CarProbe>();  // the road reads its speed
        testing_support::AuthorScenery(scene(), *levelManager);
        testing_support::AuthorScorePanel(scene(), managers.AddComponent<beetle::PointManager>());
        testing_support::AuthorRideSound(scene());
        engineAudio = &testing_support::AuthorEngineHum(scene());
        engine().EndBuild();
        Step(1);
    }

    // Counts down to exactly this many seconds left, in frames of a quarter second and one
    // last shorter frame.
    void CountDownTo(float left) {
        // The countdown must be running at time scale 1 with more than `left` seconds to go. From
        // 30 to 12.4 there are 17.6 seconds: 70 quarters bring it to 12.5, and a last frame of
        // about 0.1 does the rest.
        const float toGo = timeManager->GetRemainingTime() - left;
        const int quarters = static_cast<int>(toGo / 0.25f);
        Step(quarters, 0.25);
        // Measured again from the timer and not computed from the quarters, so the last frame also
        // makes up for rounding.
        const float rest = timeManager->GetRemainingTime() - left;
        if (rest > 0) Step(1, rest);
    }

    // Looks at the panel's direct children and skips the digits, which have no PickUpMover. The
    // pointers hold only while the icons fly, so collect them again after running frames.
    std::vector<PickUpMover*> Icons() const {
        std::vector<PickUpMover*> icons;
        for (int i = 0; i < panel->transform().childCount(); ++i)
            if (auto* m = panel->transform().GetChild(i).gameObject().GetComponent<PickUpMover>())
                icons.push_back(m);
        return icons;
    }

    engine::GameObject* panel = nullptr;
    engine::Text* text = nullptr;
    beetle::OneMoreChancePopup* offer = nullptr;
    beetle::TimeIsUpPopup* result = nullptr;
};

TEST_F(LevelTimerTest, WaitsForTheStartThenCountsDownInScaledTime) {
    BuildTimer();
    // 64 frames of 1/64 make one second. The step is exact in binary, so the remaining time can be
    // compared without a tolerance.
    Step(64, 1.0 / 64);
    EXPECT_FALSE(timeManager->IsCounting());
    EXPECT_EQ(timeManager->GetRemainingTime(), 30);
    EXPECT_EQ(text->text, "30") << "the authored digits stay until the countdown runs";

    timeManager->GameStarted();
    EXPECT_EQ(engine::Time::timeScale(), 1);
    Step(64, 1.0 / 64);
    EXPECT_TRUE(timeManager->IsCounting());
    EXPECT_EQ(timeManager->GetRemainingTime(), 29);
    EXPECT_EQ(text->text, "29");
    engine::Time::SetTimeScale(0.5f);
    // One real second at half speed takes only half a second off the countdown.
    Step(64, 1.0 / 64);
    EXPECT_EQ(timeManager->GetRemainingTime(), 28.5f) << "game time, not real time";
}

TEST_F(LevelTimerTest, AllowanceShrinksBySecondPerLevelDownToFifteen) {
    BuildTimer();
    timeManager->GameStarted();
    struct Case {
        int level;
        float seconds;
    };
    // The allowance is 31 - level, but at least 15: level 16 gives 15, and level 17 would give 14
    // but stays at 15.
    const std::vector<Case> cases{{1, 30},  {2, 29},  {3, 28},  {4, 27},  {5, 26},  {6, 25},
                                  {7, 24},  {8, 23},  {9, 22},  {10, 21}, {11, 20}, {12, 19},
                                  {13, 18}, {14, 17}, {15, 16}, {16, 15}, {17, 15}};
    for (const Case& c : cases) {
        // Level 1 is checked as built. For each later case one level change leads from the case
        // before, so the cases must stay in order without gaps.
        if (c.level > 1) levelManager->LevelFinished();  // which restarts the countdown
        ASSERT_EQ(levelManager->GetCurrentLevel(), c.level);
        EXPECT_EQ(timeManager->GetLevelTime(), c.seconds) << "level " << c.level;
        EXPECT_EQ(timeManager->GetRemainingTime(), c.seconds) << "level " << c.level;
    }
    for (int level = 18; level <= 40; ++level)
        levelManager->LevelFinished();
    EXPECT_EQ(timeManager->GetLevelTime(), 15) << "held from level 16 on";
}

TEST_F(LevelTimerTest, ReachingTheNextLevelBanksTheSecondsLeftAndRestarts) {
    BuildTimer();
    timeManager->GameStarted();
    // 12.4 has no exact float value and is reached through a rounded last frame, hence the
    // comparisons with a tolerance. The new allowance is a whole number and is compared exactly.
    CountDownTo(12.4f);
    ASSERT_FLOAT_EQ(timeManager->GetRemainingTime(), 12.4f);
    timeManager->LevelFinished();
    EXPECT_FLOAT_EQ(timeManager->GetTotalBonus(), 12.4f);
    EXPECT_EQ(timeManager->GetRemainingTime(), 29);
    EXPECT_TRUE(timeManager->IsCounting());

    // From the 29 seconds of the second level down to 3, so the bank grows from 12.4 to 15.4.
    CountDownTo(3);
    timeManager->LevelFinished();
    EXPECT_FLOAT_EQ(timeManager->GetTotalBonus(), 15.4f) << "every finished level adds";
    EXPECT_EQ(timeManager->GetRemainingTime(), 28);
}

TEST_F(LevelTimerTest, ALineCrossedInTheOvershootingFrameBanksNothingNegative) {
    BuildTimer();
    timeManager->GameStarted();
    CountDownTo(0.01f);
    // 0.01 - 0.02 leaves about -0.01 on the clock. The timer is still counting, so the line can be
    // crossed with negative time left, which must be banked as 0.
    Step(1, 0.02);
    ASSERT_LT(timeManager->GetRemainingTime(), 0);
    ASSERT_TRUE(timeManager->IsCounting()) << "the end is only seen in the next frame";
    timeManager->LevelFinished();
    EXPECT_EQ(timeManager->GetTotalBonus(), 0);
    EXPECT_EQ(timeManager->RemainingTimeBonus(), 0);
    // The next level starts with its full 29 seconds and does not carry the overshoot over.
    EXPECT_EQ(timeManager->GetRemainingTime(), 29);
}

TEST_F(LevelTimerTest, BonusIsTheBankedHundredthsRoundedDown) {
    BuildTimer();
    struct Case {
        float banked;
        int bonus;
    };
    // 3.256 seconds are 325.6 hundredths, cut to 325. 12.4 needs care: as a float it is slightly
    // below 12.4, and a product in float rounds to 1240, while one in double would stay just under
    // and be cut to 1239.
    const std::vector<Case> cases{
        {0, 0},      {3.256f, 325},  {12.4f, 1240},
        {0.009f, 0}, {51.75f, 5175}, {3e7f, INT_MAX}};  // beyond an int: held, not wrapped
    for (const Case& c : cases) {
        // Set directly, so the bonus must be worked out from the bank at each call and not kept
        // from an earlier one.
        timeManager->totalBonus = c.banked;
        EXPECT_EQ(timeManager->RemainingTimeBonus(), c.bonus) << c.banked;
    }
}

TEST_F(LevelTimerTest, DigitsShowTheWholeSecondsPastTheMinute) {
    struct Case {
        float remaining;
        const char* shown;
    };
    // Fractions are cut, not rounded, and anything below 0 shows as 0. Full minutes drop out, so
    // 65.5 shows 5 and 130 shows 10, without a leading zero.
    const std::vector<Case> cases{{30, "30"}, {29.99f, "29"}, {12.4f, "12"}, {0.4f, "0"},
                                  {0, "0"},   {-0.01f, "0"},  {-3, "0"},     {59.99f, "59"},
                                  {60, "0"},  {65.5f, "5"},   {130, "10"}};
    for (const Case& c : cases)
        EXPECT_EQ(TimeManager::TimeText(c.remaining), c.shown) << c.remaining;
}

TEST_F(LevelTimerTest, LastHundredthShowsZeroForOneFrameThenTheTimeIsUp) {
    BuildTimer();
    timeManager->GameStarted();
    // Started by hand, so that finding it stopped at the end means the time-up path did it.
    engineAudio->StartEngine();
    CountDownTo(0.01f);
    // The overshooting frame: the clock goes from 0.01 to about -0.01, which the digits show as 0,
    // and the ride still runs.
    Step(1, 0.02);
    EXPECT_EQ(text->text, "0");
    EXPECT_TRUE(timeManager->IsCounting());
    EXPECT_EQ(engine::Time::timeScale(), 1);

    // This frame finds no time left. It stops the countdown, pauses the ride and sets the
    // remaining time back from below zero to exactly 0.
    Step(1, 0.02);
    EXPECT_FALSE(timeManager->IsCounting());
    EXPECT_EQ(timeManager->GetRemainingTime(), 0);
    EXPECT_EQ(text->text, "0");
    EXPECT_EQ(engine::Time::timeScale(), 0) << "the ride is paused";
    EXPECT_FALSE(engineAudio->isRunning());
    Step(10, 0.02);
    EXPECT_EQ(timeManager->GetRemainingTime(), 0) << "the time-up path runs once";
}

TEST_F(LevelTimerTest, TimeUpOffersOneMoreChanceOnlyOnlineAndWhileAvailable) {
    using engine::NetworkReachability;
    struct Case {
        NetworkReachability network;
        bool available;
        bool offered;
    };
    // Either condition alone is not enough: the first row has an offer but no network, the last a
    // network but no offer. Both kinds of connection count as online.
    const std::vector<Case> cases{{NetworkReachability::NotReachable, true, false},
                                  {NetworkReachability::NotReachable, false, false},
                                  {NetworkReachability::ViaCarrierDataNetwork, true, true},
                                  {NetworkReachability::ViaLocalAreaNetwork, true, true},
                                  {NetworkReachability::ViaLocalAreaNetwork, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "network " << static_cast<int>(c.network)
                                        << ", offer available " << c.available);
        Recreate({});
        BuildTimer();
        // Set after Recreate, which replaces the engine, and before the time runs out.
        engine().device().reachability = c.network;
        levelManager->SetOneMoreChanceAvailable(c.available);
        timeManager->GameStarted();
        CountDownTo(0);
        // The quarters bring the clock to exactly 0 with the countdown still on, so one more frame
        // is needed for the end to be noticed.
        Step(1, 0.02);
        ASSERT_FALSE(timeManager->IsCounting());
        EXPECT_EQ(engine::Time::timeScale(), 0);
        EXPECT_EQ(offer->IsOpen(), c.offered);
        if (!c.offered) {
            EXPECT_TRUE(result->shown()) << "the ride ends at once";
        }
    }
}

TEST_F(LevelTimerTest, ClockPickUpsAddFiveSecondsEachAtContact) {
    BuildTimer();
    timeManager->GameStarted();
    CountDownTo(20);
    // No frame runs between the three pick-ups, so the sums 25, 30 and 35 come from the calls
    // alone. The way differs each time and makes no difference to the seconds.
    timeManager->ExtraTimeCollected(CollectibleType::ExtraTime5, nullptr, AheadOfCamera, 2);
    EXPECT_EQ(timeManager->GetRemainingTime(), 25) << "before the icon arrives";
    timeManager->ExtraTimeCollected(CollectibleType::ExtraTime5, nullptr, AheadOfCamera, 1);
    EXPECT_EQ(timeManager->GetRemainingTime(), 30);
    timeManager->ExtraTimeCollected(CollectibleType::ExtraTime5, nullptr, AheadOfCamera, 0);
    EXPECT_EQ(timeManager->GetRemainingTime(), 35) << "above the level's allowance";
    EXPECT_EQ(timeManager->GetLevelTime(), 30);
    // Extra seconds only go on the clock. They count for the bank when a level is finished with
    // them still left.
    EXPECT_EQ(timeManager->GetTotalBonus(), 0);
    // 35 - 0.25 = 34.75, shown as 34.
    Step(1, 0.25);
    EXPECT_EQ(text->text, "34");
}

TEST_F(LevelTimerTest, ClockIconFliesFromThePickUpToThePanelAndPulsesTheDigits) {
    BuildTimer();
    timeManager->GameStarted();
    timeManager->ExtraTimeCollected(CollectibleType::ExtraTime5, nullptr, AheadOfCamera, 3);
    const auto icons = Icons();
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_TRUE(icons[0]->isMoving());
    // The position is relative to the panel, which sits 800 above the centre, so an icon starting
    // at the centre is at y = -800.
    const engine::Vec3 start = icons[0]->transform().localPosition;
    EXPECT_NEAR(start.x, 0, 1e-3);
    EXPECT_NEAR(start.y, -PanelY, 1e-3) << "from the screen centre, where the pick-up shows";

    // At 0.45 seconds the icon is still on its way. By 0.7 it has landed and the digits are in the
    // middle of their pulse, and half a second later the pulse is over.
    StepSeconds(0.45);
    EXPECT_EQ(text->transform().localScale.x, 1) << "no pulse before the icon lands";
    StepSeconds(0.25);
    EXPECT_TRUE(Icons().empty()) << "gone on arrival";
    EXPECT_GT(text->transform().localScale.x, 1.1f);
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(text->transform().localScale.x, 1);
}

TEST_F(LevelTimerTest, ClockIconsFromTheLeftWaysBowRight) {
    using Fly = PickUpMover::FlyDirection;
    // Ways 0 and 1 bow to the right and ways 2 and 3 to the left, so the change lies in the middle
    // of the four ways.
    const std::vector<std::pair<int, Fly>> cases{
        {0, Fly::Right}, {1, Fly::Right}, {2, Fly::Left}, {3, Fly::Left}};
    for (const auto& [way, direction] : cases)
        EXPECT_EQ(TimeManager::GetFlyDirection(way), direction) << way;
}

TEST_F(LevelTimerTest, PauseAndResumeSwitchTheWholeRide) {
    BuildTimer();
    timeManager->GameStarted();
    engineAudio->StartEngine();
    timeManager->PauseGame();
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_FALSE(timeManager->IsCounting());
    EXPECT_FALSE(engineAudio->isRunning());
    const float left = timeManager->GetRemainingTime();
    // Three seconds of real time, far more than a rounding error could hide, must leave the clock
    // untouched.
    Step(30, 0.1);
    EXPECT_EQ(timeManager->GetRemainingTime(), left) << "paused time does not move";

    // Resuming goes on from the seconds that were left. It neither refills the clock nor takes off
    // the time spent paused.
    timeManager->ResumeGame();
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_TRUE(timeManager->IsCounting());
    EXPECT_TRUE(engineAudio->isRunning());
    Step(1, 0.25);
    EXPECT_FLOAT_EQ(timeManager->GetRemainingTime(), left - 0.25f);
}

TEST_F(LevelTimerTest, RestartGivesTheFullAllowanceOfTheCurrentLevel) {
    BuildTimer();
    timeManager->GameStarted();
    // Three finished levels lower the allowance from 30 to 29, 28 and 27.
    for (int i = 0; i < 3; ++i) {  // level 4: 27 s
        CountDownTo(10);
        timeManager->LevelFinished();
    }
    const float banked = timeManager->GetTotalBonus();
    // Raises the clock from 27 to 32, so a restart that kept the extra 5 seconds would be noticed.
    timeManager->ExtraTimeCollected(CollectibleType::ExtraTime5, nullptr, AheadOfCamera, 2);
    CountDownTo(0.01f);
    // The first frame overshoots zero and the second ends the countdown, which leaves the ride
    // paused.
    Step(2, 0.02);
    ASSERT_FALSE(timeManager->IsCounting());

    // Refills the clock before the ride goes on. Resumed with 0 seconds left, the next frame would
    // find the time up again.
    timeManager->RestartLevelTime();
    timeManager->ResumeGame();
    EXPECT_EQ(timeManager->GetRemainingTime(), 27) << "not 5 s, not the first level's 30";
    EXPECT_EQ(timeManager->GetLevelTime(), 27);
    // A restart is not a finished level, so nothing is added to the bank and nothing is taken from
    // it.
    EXPECT_EQ(timeManager->GetTotalBonus(), banked);
    Step(1, 0.25);
    EXPECT_EQ(text->text, "26");
}

}  // namespace

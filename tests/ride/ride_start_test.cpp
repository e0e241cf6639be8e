// The start of a ride: the first one pauses for the tutorial, later ones (and the tutorial's
// close) start the clock, the engine and the one-more-chance offer. Plus what the car does
// every frame: the shadow, the stay time in each way, and the nudge to the spawner.
#include "ride/game_statistics.h"
#include "ride_fixture.h"

namespace {

using beetle::Swipe;
using ride_testing::RideTest;

class RideStartTest : public RideTest {
  protected:
    int Saves() { return static_cast<engine::MemoryStore&>(engine().prefs()).saves; }
    void ExpectRideRunning() {
        EXPECT_EQ(engine::Time::timeScale(), 1);
        EXPECT_TRUE(timeManager->IsCounting());
        EXPECT_TRUE(engineAudio->isRunning());
        EXPECT_TRUE(levelManager->IsOneMoreChanceAvailable());
        EXPECT_EQ(engine().audio().recorder()->LiveCount("CarEngine"), 1);
    }
};

TEST_F(RideStartTest, FirstRidePausesAndShowsTheTutorialWhoseCloseStartsTheRide) {
    BuildRide({.tutorialShown = false});
    EXPECT_EQ(engine::Prefs::GetInt("tutorialShown"), 1);
    EXPECT_EQ(Saves(), 1);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_FALSE(timeManager->IsCounting());
    EXPECT_FALSE(engineAudio->isRunning());
    EXPECT_FALSE(levelManager->IsOneMoreChanceAvailable());
    EXPECT_TRUE(tutorial->IsOpen());

    tutorial->Hide();
    StepSeconds(beetle::Popup::HideSeconds + 0.05);
    EXPECT_FALSE(tutorial->IsOpen());
    ExpectRideRunning();
    EXPECT_EQ(Saves(), 1);
}

TEST_F(RideStartTest, LaterRideStartsAtOnce) {
    BuildRide();
    ExpectRideRunning();
    EXPECT_FALSE(tutorial->IsOpen());
    EXPECT_EQ(Saves(), 0);
}

TEST_F(RideStartTest, StayTimeIsCountedInUnscaledTime) {
    BuildRide();
    controller->UpdateGameStatistics();  // from here on
    const float before = StayTime(2);
    engine::Time::SetTimeScale(0.5f);
    StepSeconds(2);
    controller->SwipeDetected(Swipe::Right, {});  // still grounded: physics runs at half speed
    EXPECT_EQ(Way(), 3);
    EXPECT_NEAR(StayTime(2) - before, 2, 0.02f);
    StepSeconds(1);
    controller->SwipeDetected(Swipe::Right, {});  // refused, still credited
    EXPECT_NEAR(StayTime(3), 1, 0.02f);
    EXPECT_EQ(engine::Prefs::GetFloat("3_stayTime"), beetle::GameStatistics::GetWayStayTimes()[3]);
}

TEST_F(RideStartTest, ShadowFollowsTheCarAcrossAndShrinksAsItRises) {
    BuildRide();
    Step(1);
    EXPECT_NEAR(shadow->localScale.x, 0.3f, 1e-3f);  // at rest, y = -2.6
    EXPECT_EQ(shadow->localScale.x, shadow->localScale.y);
    EXPECT_EQ(shadow->localScale.x, shadow->localScale.z);
    // Just over the road, where the scene lays it; only its x and size follow the car.
    const float shadowY = shadow->position().y;
    const float shadowZ = shadow->position().z;
    EXPECT_NEAR(shadowY, RoadTop, 0.05f);

    controller->SwipeDetected(Swipe::Left, {});
    StepSeconds(0.3);
    EXPECT_FLOAT_EQ(shadow->position().x, WayX[1]);
    controller->SwipeDetected(Swipe::Up, {});
    StepSeconds(0.3);
    const float y = CarY();
    ASSERT_GT(y, RestY + 0.5f);
    EXPECT_NEAR(shadow->localScale.x, y / -2.6f * 0.3f, 1e-4f);
    EXPECT_EQ(shadow->position().y, shadowY);
    EXPECT_EQ(shadow->position().z, shadowZ);
}

TEST_F(RideStartTest, AsksTheSpawnerForTheNextGroupOnlyOnceReadyAndCloseEnough) {
    struct Case {
        bool ready;
        float distance;
        int requestsIn10Frames;
    };
    for (const Case c : {Case{false, 100, 0}, Case{false, 10000, 0}, Case{true, 10000, 0},
                         Case{true, 135, 0}, Case{true, 134.9f, 10}, Case{true, 0, 10}}) {
        SCOPED_TRACE(testing::Message() << c.ready << " " << c.distance);
        Recreate({});
        BuildRide();
        spawner->distance = c.distance;
        if (c.ready) controller->SetSpawnerIsReady();
        Step(10);
        EXPECT_EQ(spawner->requests, c.requestsIn10Frames);
    }
}

}  // namespace

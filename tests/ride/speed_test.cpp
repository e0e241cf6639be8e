// The car's speed: the stored value and the event every road object follows, the climb from
// 0 to full speed in game time, the crash that drops it and climbs again, and a second car.
#include "ride_fixture.h"

namespace {

using beetle::BeetleController;
using ride_testing::RideTest;
using ride_testing::SpeedListener;

class SpeedTest : public RideTest {
  protected:
    // Records events only from the moment it is added, so add it after the part of the ride that
    // should not be heard.
    SpeedListener& Listen() { return Make("Listener").AddComponent<SpeedListener>(); }
    float Speed() const { return controller->GetBeetleSpeed(); }
};

TEST_F(SpeedTest, NegativeSpeedIsStoredAsZeroAndEveryCallIsRaised) {
    BuildRide();
    // The climb started by the build would otherwise go on setting speeds of its own among the
    // three below.
    controller->StopAllRoutines();
    SpeedListener& listener = Listen();
    controller->SetBeetleSpeed(-3);
    controller->SetBeetleSpeed(-3);
    controller->SetBeetleSpeed(20);
    // Each pair holds the stored speed and that speed less 15: -3 is stored as 0 and gives -15,
    // and 20 gives 5. The repeated call is heard twice, so an unchanged value is raised too.
    EXPECT_EQ(listener.heard, (std::vector<std::pair<float, float>>{{0, -15}, {0, -15}, {20, 5}}));
    EXPECT_EQ(Speed(), 20);
}

TEST_F(SpeedTest, ClimbsFromZeroToFullSpeedOverFiveSecondsThenGoesQuiet) {
    BuildRide();
    EXPECT_LT(Speed(), 1.0f);
    // The climb gains 55 in 5 seconds, 11 a second. Less the frames already run, this ends 2.5
    // seconds in, at 27.5.
    StepSeconds(2.5 - 5 * testing_support::FrameStep);  // the build already ran 5 frames
    EXPECT_NEAR(Speed(), 27.5f, 0.5f);
    StepSeconds(2.6);
    EXPECT_EQ(Speed(), BeetleController::MaxSpeed);
    // Added only at full speed, so a single event in the next second means the climb has not
    // ended.
    SpeedListener& listener = Listen();
    StepSeconds(1);
    EXPECT_TRUE(listener.heard.empty());
}

TEST_F(SpeedTest, CrashDuringTheClimbDropsToFourAndClimbsTheWholeFiveSecondsAgain) {
    BuildRide();
    StepSeconds(2);
    ASSERT_GT(Speed(), 15.0f);
    controller->Crashed();
    EXPECT_EQ(Speed(), BeetleController::CrashSpeed);
    StepSeconds(2.5);
    // The new climb covers the 51 from 4 to 55, so half of its time gives 4 + 25.5 = 29.5. The
    // steps below end at 4.9 and 5.1 seconds, on either side of its end.
    EXPECT_NEAR(Speed(), 4 + 51 * 0.5f, 0.5f);
    StepSeconds(2.4);
    EXPECT_LT(Speed(), BeetleController::MaxSpeed);
    StepSeconds(0.2);
    EXPECT_EQ(Speed(), BeetleController::MaxSpeed);
}

TEST_F(SpeedTest, CrashLeavesItsEffectWhereTheCarIsAndSoundsOnce) {
    BuildRide();
    controller->Crashed();
    Step(1);
    int effects = 0;
    for (const auto& go : scene().objects()) {
        // The template has the same name as its copies and stays in the scene, so it must not be
        // counted.
        if (go->name != "Crash" || go->isTemplate()) continue;
        ++effects;
        const engine::Vec3 at = go->transform().position();
        EXPECT_NEAR(at.x, WayX[2], 1e-4f);
        EXPECT_NEAR(at.y, RestY, 1e-3f);
        go->GetComponent<beetle::CrashHandler>()->DestroyCrash();
        // The effect is still in the scene until the frame ends, so a second call can reach it and
        // must do no harm.
        go->GetComponent<beetle::CrashHandler>()->DestroyCrash();
    }
    EXPECT_EQ(effects, 1);
    EXPECT_EQ(Played("crash"), 1);
    Step(1);
    for (const auto& go : scene().objects())
        EXPECT_TRUE(go->name != "Crash" || go->isTemplate());
}

TEST_F(SpeedTest, ClimbHaltsAtTimeScaleZero) {
    BuildRide();
    StepSeconds(1);
    engine::Time::SetTimeScale(0);
    Step(1);
    const float frozen = Speed();
    StepSeconds(3);
    EXPECT_EQ(Speed(), frozen);
    engine::Time::SetTimeScale(1);
    StepSeconds(1);
    // One second of game time adds 11. The three seconds at scale 0 must not be made up for, which
    // would add 33 more.
    EXPECT_NEAR(Speed(), frozen + 11, 0.5f);
}

TEST_F(SpeedTest, SecondCarGoesAndLeavesTheTrafficAtTheRideCarsSpeed) {
    BuildRide();
    StepSeconds(5.2);
    ASSERT_EQ(Speed(), BeetleController::MaxSpeed);
    auto& enemy = MakeRoadObject("Enemy", {WayX[0], RestY, 60}, true, 0);
    Step(2);
    const float enemyVelocity = enemy.GetComponent<engine::Rigidbody>()->velocity.z;
    ASSERT_EQ(enemyVelocity, -(BeetleController::MaxSpeed - BeetleController::EnemyCarSpeed));

    engine::GameObject& second = Make("SecondBeetle");
    second.AddComponent<BeetleController>();
    // Gives the second car time to start and be removed. Had it announced its own starting speed,
    // the enemy's velocity compared below would have changed.
    Step(2);
    EXPECT_EQ(scene().Find("SecondBeetle"), nullptr);
    EXPECT_EQ(BeetleController::Instance().get(), controller);
    EXPECT_EQ(enemy.GetComponent<engine::Rigidbody>()->velocity.z, enemyVelocity);
}

}  // namespace

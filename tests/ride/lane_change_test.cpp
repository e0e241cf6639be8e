// Lane changes and jumps from swipes: which are refused (and still credit the stay time),
// quick swipes in a row, the sprite animator on a child or on the car, the ground check
// against things passing through it, and the keys through the swipe detector.
#include <cmath>
#include <ostream>

#include "ride_fixture.h"

namespace {

using beetle::Swipe;
using ride_testing::RideTest;

class LaneChangeTest : public RideTest {};

struct RefusedMove {
    const char* name;
    int lefts;  // swipes left before the refused one, from way 2
    int rights;
    bool inTheAir;
    Swipe swipe;
};

void PrintTo(const RefusedMove& c, std::ostream* os) {
    *os << c.name;
}

class RefusedMoveTest : public RideTest, public ::testing::WithParamInterface<RefusedMove> {};

TEST_P(RefusedMoveTest, StaysInItsWayCreditsTheStayAndMakesNoSound) {
    const RefusedMove& c = GetParam();
    BuildRide();
    SwipeAndSettle(Swipe::Left, c.lefts);
    SwipeAndSettle(Swipe::Right, c.rights);
    const int way = Way();
    const float x = CarX();
    const int swipes = Played("swipe");
    const float stayBefore = StayTime(way);
    if (c.inTheAir) {
        controller->SwipeDetected(Swipe::Up, {});
        StepSeconds(0.15);
        ASSERT_FALSE(controller->IsGrounded());
    } else {
        StepSeconds(0.15);
    }

    controller->SwipeDetected(c.swipe, {});
    StepSeconds(0.3);
    EXPECT_EQ(Way(), way);
    EXPECT_FLOAT_EQ(CarX(), x);
    EXPECT_EQ(Played("swipe"), swipes);
    // The time since the last settled swipe went to the way the car is in.
    EXPECT_NEAR(StayTime(way) - stayBefore, 0.3f + 0.15f, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedMoveTest,
                         ::testing::Values(RefusedMove{"LeftAtWay0", 2, 0, false, Swipe::Left},
                                           RefusedMove{"RightAtWay3", 0, 1, false, Swipe::Right},
                                           RefusedMove{"LeftInTheAir", 1, 0, true, Swipe::Left},
                                           RefusedMove{"RightInTheAir", 1, 0, true, Swipe::Right}),
                         [](const ::testing::TestParamInfo<RefusedMove>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(LaneChangeTest, AcceptedMoveSlidesToTheWayMarkersXOnly) {
    BuildRide();
    ASSERT_EQ(Way(), 2);
    ASSERT_TRUE(controller->IsGrounded());
    controller->SwipeDetected(Swipe::Left, {});
    EXPECT_EQ(Way(), 1);  // at once, before the slide
    EXPECT_EQ(Played("swipe"), 1);
    StepSeconds(0.1);
    EXPECT_GT(CarX(), WayX[1]);
    EXPECT_LT(CarX(), WayX[2]);
    StepSeconds(0.2);
    EXPECT_FLOAT_EQ(CarX(), WayX[1]);
    EXPECT_NEAR(CarY(), RestY, 1e-3f);  // the markers' y and z are not the car's
    EXPECT_NEAR(car->transform().position().z, 0, 1e-5f);
}

TEST_F(LaneChangeTest, TwoQuickRightSwipesWithTheAnimatorOnAChildBothCount) {
    BuildRide();
    SwipeAndSettle(Swipe::Left);
    ASSERT_EQ(Way(), 1);
    const int swipes = Played("swipe");

    controller->SwipeDetected(Swipe::Right, {});
    Step(3);
    ASSERT_FALSE(animator->IsAnimating());  // the tilt is a sequence: it blocks nothing
    controller->SwipeDetected(Swipe::Right, {});
    EXPECT_EQ(Way(), 3);
    EXPECT_EQ(Played("swipe"), swipes + 2);
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(CarX(), WayX[3]);
    // The tilt settles back upright on its child.
    EXPECT_NEAR(sprite->transform().localPosition.y, 0, 1e-5f);
    EXPECT_NEAR(engine::Quat::Angle(sprite->transform().localRotation, {}), 0, 1e-2f);
}

TEST_F(LaneChangeTest, WithTheAnimatorOnTheCarTheSlideBlocksTheNextChange) {
    BuildRide({.animatorOnCar = true});
    controller->SwipeDetected(Swipe::Left, {});
    Step(3);
    EXPECT_TRUE(animator->IsAnimating());
    controller->SwipeDetected(Swipe::Left, {});
    EXPECT_EQ(Way(), 1);
    EXPECT_EQ(Played("swipe"), 1);
}

TEST_F(LaneChangeTest, TiltLeansTowardsTheNewWayAndHops) {
    BuildRide();
    for (const auto& [swipe, degrees] : {std::pair{Swipe::Right, 45.0f}, {Swipe::Left, -45.0f}}) {
        controller->SwipeDetected(swipe, {});
        StepSeconds(0.1);
        const engine::Transform& t = sprite->transform();
        EXPECT_NEAR(t.localPosition.y, beetle::SpriteAnimator::HopHeight, 0.1f);
        EXPECT_NEAR(engine::Quat::Angle(t.localRotation, engine::Quat::Euler(0, 0, degrees)), 0, 3);
        StepSeconds(0.3);
    }
}

TEST_F(LaneChangeTest, UpSwipeJumpsOnlyFromTheGround) {
    BuildRide();
    controller->SwipeDetected(Swipe::Up, {});
    EXPECT_EQ(body->velocity, (engine::Vec3{0, beetle::BeetleController::JumpVelocity, 0}));
    EXPECT_EQ(Played("jump"), 1);

    StepSeconds(0.2);
    ASSERT_FALSE(controller->IsGrounded());
    const engine::Vec3 falling = body->velocity;
    controller->SwipeDetected(Swipe::Up, {});
    EXPECT_EQ(body->velocity, falling);
    EXPECT_EQ(Played("jump"), 1);

    // The jump lasts about 0.7 s: still up at 0.6 s, down again by 0.85 s.
    StepSeconds(0.4);
    EXPECT_FALSE(controller->IsGrounded());
    StepSeconds(0.25);
    EXPECT_TRUE(controller->IsGrounded());
    EXPECT_NEAR(CarY(), RestY, 1e-3f);
}

TEST_F(LaneChangeTest, DownAndDiagonalSwipesAreIgnored) {
    BuildRide();
    const int sounds = engine().audio().recorder()->Count(engine::MixerEvent::Kind::Start);
    for (const Swipe s : {Swipe::None, Swipe::Down, Swipe::UpLeft, Swipe::UpRight, Swipe::DownLeft,
                          Swipe::DownRight}) {
        SCOPED_TRACE(beetle::SwipeName(s));
        controller->SwipeDetected(s, {1, 1});
        StepSeconds(0.3);
        EXPECT_EQ(Way(), 2);
        EXPECT_FLOAT_EQ(CarX(), WayX[2]);
        EXPECT_NEAR(CarY(), RestY, 1e-3f);
        EXPECT_FALSE(engine::Prefs::HasKey("2_stayTime"));
        EXPECT_EQ(engine().audio().recorder()->Count(engine::MixerEvent::Kind::Start), sounds);
    }
}

TEST_F(LaneChangeTest, SomethingPassingThroughTheGroundCheckLeavesTheCarGrounded) {
    BuildRide();
    // A pick-up sized box driving through the car along the road, wheels and all.
    auto& passer = MakeAt("Passer", {WayX[2], RestY, 2});
    auto& rb = passer.AddComponent<engine::Rigidbody>();
    rb.useGravity = false;
    rb.velocity = {0, 0, -10};
    Box(passer, {1, 1, 1}, true);
    for (int frame = 0; frame < 30; ++frame) {
        Step(1);
        ASSERT_TRUE(controller->IsGrounded()) << "frame " << frame;
    }
    ASSERT_LT(passer.transform().position().z, -1.0f);  // it went all the way through
}

TEST_F(LaneChangeTest, KeysReachTheCarThroughTheSwipeDetectorUntilItIsGone) {
    BuildRide();
    auto& input = engine().inputCollector();
    input.KeyEvent(engine::Key::Right, true);
    Step(1);
    input.KeyEvent(engine::Key::Right, false);
    EXPECT_EQ(Way(), 3);
    StepSeconds(0.3);

    // The ride never goes on without its car: its points stop here, so that only the swipe
    // detector's handlers are under test.
    pointManager->enabled = false;
    engine::Destroy(*car);
    Step(1);
    input.KeyEvent(engine::Key::Left, true);
    Step(2);  // a handler of the gone car would be a read of a destroyed object
    EXPECT_EQ(beetle::BeetleController::Instance().get(), nullptr);
}

}  // namespace

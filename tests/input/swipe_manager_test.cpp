// Swipe detection: directions and their strict boundaries, length in centimetres, one event
// per press, a flick between two frames, the off switch, two fingers, time scale 0, and
// the keys.
#include <cmath>
#include <vector>

#include "input/swipe_manager.h"
#include "support/engine_fixture.h"

namespace {

using beetle::Swipe;
using beetle::SwipeManager;
using engine::Vec2;

struct Heard {
    Swipe swipe;
    Vec2 velocity;
};

class SwipeTest : public testing_support::EngineTest {
  protected:
    SwipeTest() {
        engine().device().dpi = 72;
        manager = &Make("swipes").AddComponent<SwipeManager>();
        auto& listener = Make("listener");
        SwipeManager::AddOnSwipeDetected(listener, [this](Swipe s, Vec2 v) {
            heard.push_back({s, v});
        });
        Step(1);
    }

    // A real drag through the input layer: press, a few moves, release.
    void MouseDrag(Vec2 from, Vec2 to, int frames = 4) {
        auto& in = engine().inputCollector();
        in.MouseMove(from);
        in.MouseButton(true);
        Step(1);
        for (int i = 1; i <= frames; ++i) {
            in.MouseMove(Vec2::Lerp(from, to, static_cast<float>(i) / frames));
            Step(1);
        }
        in.MouseButton(false);
        Step(1);
    }

    SwipeManager* manager = nullptr;
    std::vector<Heard> heard;
};

Vec2 AtAngle(float degrees, float length = 200) {
    const float r = degrees * engine::Deg2Rad;
    return {std::cos(r) * length, std::sin(r) * length};
}

TEST_F(SwipeTest, DirectionTables) {
    struct Case {
        bool eight;
        Vec2 drag;
        Swipe expected;
    };
    const float root3 = std::sqrt(3.0f);
    const Case cases[] = {
        {false, AtAngle(45), Swipe::Up},        {false, AtAngle(20), Swipe::Right},
        {false, {root3, 1}, Swipe::Right},  // normalised y is 0.5: strict, so not Up
        {false, AtAngle(-70), Swipe::Down},     {false, AtAngle(170), Swipe::Left},
        {false, AtAngle(135), Swipe::Up},       {true, AtAngle(30), Swipe::UpRight},
        {true, AtAngle(20), Swipe::Right},      {true, AtAngle(90), Swipe::Up},
        {true, AtAngle(150), Swipe::UpLeft},    {true, AtAngle(-45), Swipe::DownRight},
        {true, AtAngle(-135), Swipe::DownLeft}, {true, AtAngle(200), Swipe::Left},
        {false, {0, 0}, Swipe::None},
    };
    for (const Case& c : cases) {
        manager->useEightDirections = c.eight;
        EXPECT_EQ(manager->GetSwipeDirByTouch(c.drag), c.expected)
            << (c.eight ? "eight " : "four ") << c.drag.x << "," << c.drag.y;
    }
}

TEST_F(SwipeTest, LengthIsMeasuredInCentimetres) {
    MouseDrag({100, 100}, {114, 100});  // 0.49 cm at 72 dpi
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(SwipeManager::lastDirection(), Swipe::None);
    MouseDrag({100, 100}, {115, 100});  // 0.53 cm
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].swipe, Swipe::Right);
}

TEST_F(SwipeTest, DensityZeroCountsAsSeventyTwo) {
    engine().device().dpi = 0;
    Make("second").AddComponent<SwipeManager>();
    EXPECT_FLOAT_EQ(SwipeManager::dotsPerCentimetre(), 72 / 2.54f);
}

TEST_F(SwipeTest, OneEventPerPressFiredOnRelease) {
    auto& in = engine().inputCollector();
    in.MouseMove({100, 100});
    in.MouseButton(true);
    Step(1);
    in.MouseMove({100, 400});
    Step(3);
    EXPECT_TRUE(heard.empty()) << "never during the drag";
    in.MouseButton(false);
    Step(3);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].swipe, Swipe::Up);
}

TEST_F(SwipeTest, DisabledDetectionRecordsNothing) {
    manager->disable = true;
    MouseDrag({100, 100}, {400, 100});
    EXPECT_TRUE(heard.empty());
    // A release after switching back on is judged against the last press recorded before.
    auto& in = engine().inputCollector();
    in.MouseMove({100, 100});
    in.MouseButton(true);
    Step(1);
    manager->disable = true;
    in.MouseMove({100, 400});
    in.MouseButton(false);
    Step(1);  // release unseen while disabled
    manager->disable = false;
    MouseDrag({300, 300}, {300, 600});
    ASSERT_EQ(heard.size(), 1u);
}

// A press made while detection is off (a popup's button) and let go once it is back on is no
// swipe: measured against an older press start, the tutorial's Play read as a jump.
TEST_F(SwipeTest, APressMadeWhileOffGivesNoSwipeWhenLetGoAfter) {
    auto& in = engine().inputCollector();
    struct Case {
        const char* what;
        bool shortTapBefore;  // an earlier press that gave no swipe, its start still held
        bool touch;
    };
    for (const Case c :
         {Case{"the first press of the run", false, false}, Case{"after a short tap", true, false},
          Case{"a finger after a short tap", true, true}}) {
        SCOPED_TRACE(c.what);
        heard.clear();
        if (c.shortTapBefore) MouseDrag({500, 100}, {505, 100});
        manager->disable = true;
        if (c.touch) {
            in.TouchDown(0, {500, 900});
        } else {
            in.MouseMove({500, 900});
            in.MouseButton(true);
        }
        Step(1);
        manager->disable = false;  // the popup hides under the finger
        Step(1);
        if (c.touch) {
            in.TouchUp(0, {500, 900});
        } else {
            in.MouseButton(false);
        }
        Step(2);
        EXPECT_TRUE(heard.empty());
    }
    // A press the detector saw, let go after a pause in between, still counts.
    heard.clear();
    in.MouseMove({100, 100});
    in.MouseButton(true);
    Step(1);
    manager->disable = true;
    Step(1);
    manager->disable = false;
    in.MouseMove({100, 400});
    in.MouseButton(false);
    Step(1);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].swipe, Swipe::Up);
}

TEST_F(SwipeTest, OnlyTheFirstFingerCounts) {
    auto& in = engine().inputCollector();
    in.TouchDown(0, {500, 500});
    in.TouchDown(1, {100, 100});
    Step(1);
    in.TouchMove(1, {100, 800});
    in.TouchMove(0, {100, 500});
    Step(1);
    in.TouchUp(1, {100, 800});
    in.TouchUp(0, {100, 500});
    Step(1);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].swipe, Swipe::Left);
}

// A flick that comes and goes between two frames, as on a slow phone: a real drag still.
TEST_F(SwipeTest, AFlickInsideOneFrameIsASwipe) {
    auto& in = engine().inputCollector();
    in.TouchDown(0, {300, 300});
    in.TouchMove(0, {250, 300});
    in.TouchMove(0, {200, 300});
    in.TouchUp(0, {150, 300});
    Step(2);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].swipe, Swipe::Left);

    in.MouseMove({300, 300});
    in.MouseButton(true);
    in.MouseMove({300, 350});
    in.MouseMove({300, 400});
    in.MouseButton(false);
    Step(2);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1].swipe, Swipe::Up);
}

TEST_F(SwipeTest, VelocityIsZeroAtTimeScaleZero) {
    engine::Time::SetTimeScale(0);
    MouseDrag({100, 100}, {400, 100});
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].velocity, (Vec2{0, 0}));
    engine::Time::SetTimeScale(1);
    MouseDrag({100, 100}, {400, 100}, 5);  // pressed for 6 frames of 1/60 s
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_NEAR(heard[1].velocity.x, 300 * 6 / 60.0f, 0.5f);
}

TEST_F(SwipeTest, KeysGiveTheSameCommandsAndSwitchOffWithSwipes) {
    auto& in = engine().inputCollector();
    const std::pair<engine::Key, Swipe> keys[] = {
        {engine::Key::Left, Swipe::Left},   {engine::Key::A, Swipe::Left},
        {engine::Key::Right, Swipe::Right}, {engine::Key::D, Swipe::Right},
        {engine::Key::Up, Swipe::Up},       {engine::Key::W, Swipe::Up},
        {engine::Key::Space, Swipe::Up},
    };
    for (const auto& [key, swipe] : keys) {
        heard.clear();
        in.KeyEvent(key, true);
        Step(1);
        in.KeyEvent(key, false);
        Step(1);
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0].swipe, swipe);
    }
    heard.clear();
    manager->disable = true;
    in.KeyEvent(engine::Key::Left, true);
    Step(1);
    EXPECT_TRUE(heard.empty());
}

}  // namespace

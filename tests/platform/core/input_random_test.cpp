// Raw input turned into frames, the shared random generator's ranges, and null Refs.
#include <functional>
#include <set>
#include <vector>

#include "platform/core/ref.h"
#include "support/engine_fixture.h"

namespace {

using engine::Input;
using engine::Key;
using engine::TouchPhase;
using testing_support::EngineTest;

TEST_F(EngineTest, QuickClickBetweenFramesShowsDownThenUp) {
    auto& in = engine().inputCollector();
    in.MouseMove({10, 20});
    in.MouseButton(true);
    in.MouseButton(false);
    Step(1);
    EXPECT_TRUE(Input::GetMouseButtonDown());
    EXPECT_TRUE(Input::GetMouseButton());
    EXPECT_FALSE(Input::GetMouseButtonUp());
    Step(1);
    EXPECT_FALSE(Input::GetMouseButtonDown());
    EXPECT_TRUE(Input::GetMouseButtonUp());
    EXPECT_FALSE(Input::GetMouseButton());
    EXPECT_EQ(Input::mousePosition(), (engine::Vec2{10, 20}));
}

TEST_F(EngineTest, TouchGoesThroughItsPhases) {
    auto& in = engine().inputCollector();
    in.TouchDown(3, {100, 100});
    Step(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Step(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    in.TouchMove(3, {140, 100});
    Step(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (engine::Vec2{40, 0}));
    in.TouchUp(3, {150, 100});
    Step(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, (engine::Vec2{150, 100}));
    Step(1);
    EXPECT_EQ(Input::touchCount(), 0);
}

// A touch that came and went between two frames (a quick flick on a slow phone) shows Began
// where the finger came down, then its later moves or its end, with the drag in the delta.
TEST_F(EngineTest, TouchBetweenFramesKeepsWhereItBegan) {
    using engine::InputCollector;
    using engine::Vec2;
    struct Frame {
        TouchPhase phase;
        Vec2 position;
        Vec2 delta;
    };
    struct Case {
        const char* name;
        std::function<void(InputCollector&)> events;
        std::vector<Frame> frames;
    };
    const Case cases[] = {
        {"flick",
         [](InputCollector& in) {
             in.TouchDown(3, {100, 100});
             in.TouchMove(3, {130, 100});
             in.TouchMove(3, {160, 100});
             in.TouchUp(3, {200, 100});
         },
         {{TouchPhase::Began, {100, 100}, {}}, {TouchPhase::Ended, {200, 100}, {100, 0}}}},
        {"down and moving",
         [](InputCollector& in) {
             in.TouchDown(3, {100, 100});
             in.TouchMove(3, {100, 120});
             in.TouchMove(3, {100, 150});
         },
         {{TouchPhase::Began, {100, 100}, {}},
          {TouchPhase::Moved, {100, 150}, {0, 50}},
          {TouchPhase::Stationary, {100, 150}, {}}}},
        {"canceled",
         [](InputCollector& in) {
             in.TouchDown(3, {100, 100});
             in.TouchMove(3, {140, 100});
             in.TouchCancel(3);
         },
         {{TouchPhase::Began, {100, 100}, {}}, {TouchPhase::Canceled, {140, 100}, {40, 0}}}},
        {"tap",
         [](InputCollector& in) {
             in.TouchDown(3, {50, 50});
             in.TouchUp(3, {50, 50});
         },
         {{TouchPhase::Began, {50, 50}, {}}, {TouchPhase::Ended, {50, 50}, {}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.events(engine().inputCollector());
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            Step(1);
            ASSERT_EQ(Input::touchCount(), 1) << "frame " << i;
            const engine::Touch& t = Input::GetTouch(0);
            EXPECT_EQ(t.fingerId, 3);
            EXPECT_EQ(t.phase, c.frames[i].phase) << "frame " << i;
            EXPECT_EQ(t.position, c.frames[i].position) << "frame " << i;
            EXPECT_EQ(t.deltaPosition, c.frames[i].delta) << "frame " << i;
        }
        engine().inputCollector().TouchCancel(3);  // the held one goes before the next case
        Step(2);
        EXPECT_EQ(Input::touchCount(), 0);
    }
}

// The mouse the same: a press, moves and release between two frames show the press where it
// was pressed and the release where it was let go; the frame after shows the pointer now.
TEST_F(EngineTest, MouseFlickBetweenFramesKeepsItsPressAndReleasePoints) {
    using engine::Vec2;
    auto& in = engine().inputCollector();
    in.MouseMove({10, 20});
    in.MouseButton(true);
    in.MouseMove({50, 20});
    in.MouseMove({90, 20});
    in.MouseButton(false);
    in.MouseMove({120, 30});
    Step(1);
    EXPECT_TRUE(Input::GetMouseButtonDown());
    EXPECT_EQ(Input::mousePosition(), (Vec2{10, 20}));
    Step(1);
    EXPECT_TRUE(Input::GetMouseButtonUp());
    EXPECT_EQ(Input::mousePosition(), (Vec2{90, 20}));
    Step(1);
    EXPECT_FALSE(Input::GetMouseButtonDown() || Input::GetMouseButtonUp());
    EXPECT_EQ(Input::mousePosition(), (Vec2{120, 30}));

    // Two clicks at two places between frames: each change in its own frame, at its place.
    in.MouseMove({200, 200});
    in.MouseButton(true);
    in.MouseButton(false);
    in.MouseMove({300, 300});
    in.MouseButton(true);
    in.MouseMove({310, 300});
    const Vec2 expected[] = {{200, 200}, {200, 200}, {300, 300}, {310, 300}};
    for (const Vec2& at : expected) {
        Step(1);
        EXPECT_EQ(Input::mousePosition(), at);
    }
    EXPECT_TRUE(Input::GetMouseButton()) << "the second press is still held";
}

TEST_F(EngineTest, KeysReportDownHeldUpAndLetGoOnFocusLoss) {
    auto& in = engine().inputCollector();
    in.KeyEvent(Key::Left, true);
    Step(1);
    EXPECT_TRUE(Input::GetKeyDown(Key::Left));
    Step(1);
    EXPECT_FALSE(Input::GetKeyDown(Key::Left));
    EXPECT_TRUE(Input::GetKey(Key::Left));
    in.ReleaseAll();
    Step(1);
    EXPECT_FALSE(Input::GetKey(Key::Left));
}

// What the tutorial asks of the device: whether a key or a finger has ever reached the game.
TEST_F(EngineTest, AKeyPressOrATouchIsRememberedForTheRestOfTheRun) {
    auto& in = engine().inputCollector();
    in.MouseMove({10, 10});
    in.MouseButton(true);
    Step();
    EXPECT_FALSE(engine::Input::state().keyboardUsed) << "the mouse is no keyboard";
    EXPECT_FALSE(engine::Input::state().touchUsed) << "nor a finger";
    in.KeyEvent(engine::Key::Left, false);  // a release alone, as after focus came back
    Step();
    EXPECT_FALSE(engine::Input::state().keyboardUsed);
    in.KeyEvent(engine::Key::Left, true);
    in.TouchDown(1, {20, 20});
    Step();
    in.KeyEvent(engine::Key::Left, false);
    in.TouchUp(1, {20, 20});
    Step(30);
    EXPECT_TRUE(engine::Input::state().keyboardUsed);
    EXPECT_TRUE(engine::Input::state().touchUsed);
}

TEST_F(EngineTest, RandomRangesKeepTheirEnds) {
    std::set<int> ints;
    float lo = 1, hi = 0;
    for (int i = 0; i < 5000; ++i) {
        ints.insert(engine::Random::Range(0, 4));
        const float f = engine::Random::Range(0.2f, 0.5f);
        lo = std::min(lo, f);
        hi = std::max(hi, f);
        const float v = engine::Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
    EXPECT_EQ(ints, (std::set<int>{0, 1, 2, 3}));
    EXPECT_GE(lo, 0.2f);
    EXPECT_LE(hi, 0.5f);
    EXPECT_EQ(engine::Random::Range(5, 5), 5);
    // The same seed gives the same draws.
    engine::RandomSource a(7), b(7);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}

TEST(RandomSourceTest, ASeedAndTheDrawsSinceStartAnotherGeneratorWhereThisOneIs) {
    // Every kind of draw counts once: a ride's recording starts its replay's generator so.
    engine::RandomSource played(99);
    played.Value();
    played.Range(0.0f, 4.0f);
    played.Range(0, 7);
    played.Range(3, 3);  // an empty range draws nothing
    EXPECT_EQ(played.draws(), 3u);
    engine::RandomSource again(1);
    again.Seed(played.seed());
    again.Skip(played.draws());
    EXPECT_EQ(again.draws(), played.draws());
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(again.Value(), played.Value());
}

TEST(RefDeathTest, DereferencingANullRefStopsWithTheFieldName) {
    engine::Ref<engine::Transform> spawner;
    spawner.Named("spawner");
    EXPECT_DEATH(spawner->childCount(), "spawner");
}

}  // namespace

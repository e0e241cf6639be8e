// Raw input turned into frames, the shared random generator's ranges, and null Refs.
#include <set>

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

TEST(RefDeathTest, DereferencingANullRefStopsWithTheFieldName) {
    engine::Ref<engine::Transform> spawner;
    spawner.Named("spawner");
    EXPECT_DEATH(spawner->childCount(), "spawner");
}

}  // namespace

/*
 * Checks the punch effect at two levels: the bare wave as a function of progress, and the tweens
 * that apply it to a transform. The wave tests pin turning points and swing counts. The fixture
 * tests step frames, sample the moving scale or position, and finally compare it with the value
 * set before the punch.
 */
#include <algorithm>

#include "platform/core/transform.h"
#include "platform/tween/punch_wave.h"
#include "platform/tween/tween.h"
#include "support/engine_fixture.h"

namespace {

using engine::PunchSwings;
using engine::PunchWave;
using engine::Transform;
using engine::Tweens;
using engine::Vec3;
using testing_support::EngineTest;

TEST(PunchWave, SwingsOutThenBackByElasticityInShrinkingSwings) {
    // Five swings: out to 1, back to -e, out to 0.6, back to -0.6 e, home.
    const float turns[] = {0, 1, -1, 0.6f, -0.6f, 0};
    for (float e : {1.0f, 0.5f, 0.0f}) {
        SCOPED_TRACE(e);
        for (int k = 0; k <= 5; ++k) {
            // Elasticity scales the backward turns alone: with e = 0.5 the turn at k = 2 is
            // expected at -0.5, while the one at k = 3 stays at 0.6.
            const float expected = turns[k] < 0 ? turns[k] * e : turns[k];
            EXPECT_NEAR(PunchWave(k / 5.0f, 5, e), expected, 1e-5f) << k;
        }
        for (float p = 0; p <= 1; p += 0.01f) {
            EXPECT_LE(PunchWave(p, 5, e), 1.0f);
            EXPECT_GE(PunchWave(p, 5, e), -e - 1e-6f);
        }
    }
    EXPECT_EQ(PunchWave(1, 5, 1), 0.0f);
}

TEST(PunchWave, MoreVibratoMeansMoreSwings) {
    EXPECT_EQ(PunchSwings(5, 1), 5);
    EXPECT_EQ(PunchSwings(10, 0.35f), 3);
    EXPECT_EQ(PunchSwings(1, 0.5f), 2);  // always out and back at least
    EXPECT_EQ(PunchSwings(-3, 1), 2);
}

struct PunchCase {
    float elasticity;
    float lowest;  // the furthest below the start, as a fraction of the strength
};

class PunchTest : public EngineTest {};

// The popups' punch on open; from an uneven scale so that "exactly the start" means something.
TEST_F(PunchTest, PunchScaleStaysWithinStrengthAndEndsExactlyOnItsStart) {
    const PunchCase cases[] = {{1, -1}, {0, 0}};
    for (const PunchCase& c : cases) {
        SCOPED_TRACE(c.elasticity);
        Transform& bar = Make("bar").transform();
        const Vec3 start{0.7f, 1.3f, 2.1f};
        const Vec3 strength{0.3f, 0.3f, 0.3f};
        bar.localScale = start;
        bool done = false;
        Tweens::PunchScale(bar, strength, 1, 5, c.elasticity).OnComplete([&] { done = true; });
        float highest = -1, lowest = 1;
        while (!done) {
            Step();
            const float off = (bar.localScale.y - start.y) / strength.y;
            highest = std::max(highest, off);
            lowest = std::min(lowest, off);
            EXPECT_NEAR(bar.localScale.x - start.x, off * strength.x, 1e-5f);
            // Stops the loop if OnComplete does not fire. The frame count runs on through both
            // cases, which take about 60 frames each, so 200 leaves room.
            ASSERT_LT(engine().time().frameCount, 200u);
        }
        EXPECT_LE(highest, 1 + 1e-5f);
        EXPECT_GT(highest, 0.98f);
        // Frames sample the wave at intervals and can step over a turning point, hence the wide
        // tolerance here and the 0.98 above.
        EXPECT_NEAR(lowest, c.lowest, 0.02f);
        EXPECT_GE(lowest, -1 - 1e-5f);
        EXPECT_EQ(bar.localScale, start);
    }
}

TEST_F(PunchTest, PunchPositionReturnsExactlyToTheLocalStart) {
    Transform& parent = Make("road").transform();
    // The parent's offset makes local and world position differ, so a return to the world start
    // would be noticed.
    parent.localPosition = {3, 0, 7};
    Transform& car = Make("car", &parent).transform();
    car.localPosition = {0.1f, 0.2f, 0.3f};
    Tweens::PunchPosition(car, {0, 0.5f, 0}, 0.4f);
    Step(6);
    EXPECT_NE(car.localPosition, Vec3(0.1f, 0.2f, 0.3f));
    StepSeconds(0.5);
    EXPECT_EQ(car.localPosition, Vec3(0.1f, 0.2f, 0.3f));
}

}  // namespace

#include "platform/tween/ease.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Ease;
using engine::Evaluate;

std::vector<Ease> AllEases() {
    std::vector<Ease> all;
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::OutBounce); ++e)
        all.push_back(static_cast<Ease>(e));
    return all;
}

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
    for (Ease e : AllEases()) {
        SCOPED_TRACE(static_cast<int>(e));
        EXPECT_EQ(Evaluate(e, 0), 0.0f);
        EXPECT_EQ(Evaluate(e, 1), 1.0f);
        // Just inside the ends a curve is close to them: no jump at either end.
        EXPECT_NEAR(Evaluate(e, 1e-4f), 0.0f, 0.01f);
        EXPECT_NEAR(Evaluate(e, 1 - 1e-4f), 1.0f, 0.01f);
    }
}

struct Pair {
    Ease in, out;
};

// Each "out" curve is its "in" curve played backwards: in(t) = 1 - out(1 - t).
TEST(Ease, OutCurvesMirrorTheirInCurves) {
    const Pair pairs[] = {
        {Ease::InSine, Ease::OutSine},       {Ease::InQuad, Ease::OutQuad},
        {Ease::InCubic, Ease::OutCubic},     {Ease::InQuart, Ease::OutQuart},
        {Ease::InExpo, Ease::OutExpo},       {Ease::InBack, Ease::OutBack},
        {Ease::InElastic, Ease::OutElastic},
    };
    for (const Pair& p : pairs) {
        SCOPED_TRACE(static_cast<int>(p.in));
        for (float t = 0.05f; t < 1; t += 0.05f)
            EXPECT_NEAR(Evaluate(p.in, t), 1 - Evaluate(p.out, 1 - t), 1e-5f) << t;
    }
}

// An in-out curve is its "in" curve at double speed, squeezed into the first half.
TEST(Ease, InOutCurvesRunTheirInCurveInTheFirstHalf) {
    const Pair pairs[] = {
        {Ease::InSine, Ease::InOutSine},   {Ease::InQuad, Ease::InOutQuad},
        {Ease::InCubic, Ease::InOutCubic}, {Ease::InQuart, Ease::InOutQuart},
        {Ease::InExpo, Ease::InOutExpo},
    };
    for (const Pair& p : pairs) {
        SCOPED_TRACE(static_cast<int>(p.out));
        for (float t = 0.025f; t < 0.5f; t += 0.025f)
            EXPECT_NEAR(Evaluate(p.out, t), Evaluate(p.in, 2 * t) / 2, 1e-5f) << t;
        // And the same backwards in the second half.
        for (float t = 0.525f; t < 1; t += 0.025f)
            EXPECT_NEAR(Evaluate(p.out, t), 1 - Evaluate(p.in, 2 - 2 * t) / 2, 1e-5f) << t;
    }
    for (Ease e : {Ease::InOutBack, Ease::InOutElastic})
        EXPECT_NEAR(Evaluate(e, 0.5f), 0.5f, 1e-5f);
}

TEST(Ease, BounceStaysWithinTheRange) {
    for (int i = 0; i <= 100; ++i) {
        const float v = Evaluate(Ease::OutBounce, i / 100.0f);
        EXPECT_GE(v, 0.0f);
        EXPECT_LE(v, 1.0f);
    }
}

TEST(Ease, OutsideTheRangeHoldsTheEnds) {
    for (Ease e : AllEases()) {
        EXPECT_EQ(Evaluate(e, -0.5f), 0.0f);
        EXPECT_EQ(Evaluate(e, 2.0f), 1.0f);
    }
}

}  // namespace

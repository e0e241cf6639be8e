#include "platform/tween/ease.h"

#include <gtest/gtest.h>

#include <cmath>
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

// The curves with a sine or a power of two, through the engine's own math, against the same
// float formulas through the C library: the same to within rounding (each function is within an
// ulp of the other), so a wrong function or argument shows, and the ride's eases are the ones
// they were before the engine had its own math.
TEST(Ease, TranscendentalCurvesAreTheirCLibraryFormulasToRounding) {
    constexpr float pi = 3.14159265358979323846f;
    constexpr float period = 2 * pi / 3;
    constexpr float periodInOut = 2 * pi / 4.5f;
    struct Case {
        Ease ease;
        float (*formula)(float);
    };
    const Case cases[] = {
        {Ease::InSine, [](float t) { return 1 - std::cos(t * pi / 2); }},
        {Ease::OutSine, [](float t) { return std::sin(t * pi / 2); }},
        {Ease::InOutSine, [](float t) { return (1 - std::cos(pi * t)) / 2; }},
        {Ease::InExpo, [](float t) { return std::exp2(10 * t - 10); }},
        {Ease::OutExpo, [](float t) { return 1 - std::exp2(-10 * t); }},
        {Ease::InOutExpo,
         [](float t) {
             return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(10 - 20 * t)) / 2;
         }},
        {Ease::InElastic,
         [](float t) { return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75f) * period); }},
        {Ease::OutElastic,
         [](float t) { return std::exp2(-10 * t) * std::sin((10 * t - 0.75f) * period) + 1; }},
        {Ease::InOutElastic,
         [](float t) {
             const float s = std::sin((20 * t - 11.125f) * periodInOut);
             return t < 0.5f ? -std::exp2(20 * t - 10) * s / 2 : std::exp2(10 - 20 * t) * s / 2 + 1;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        for (int i = 1; i < 1000; ++i) {
            const float t = i / 1000.0f;
            EXPECT_NEAR(Evaluate(c.ease, t), c.formula(t), 3e-7f) << t;
        }
    }
}

TEST(Ease, OutsideTheRangeHoldsTheEnds) {
    for (Ease e : AllEases()) {
        EXPECT_EQ(Evaluate(e, -0.5f), 0.0f);
        EXPECT_EQ(Evaluate(e, 2.0f), 1.0f);
    }
}

}  // namespace

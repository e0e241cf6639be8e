/*
 * Turns linear progress into eased progress. Evaluate settles both ends itself and hands only
 * values strictly between 0 and 1 to Curve, which picks one formula per ease. The back and elastic
 * curves leave [0, 1] on the way, so callers must accept values past either end.
 */
#include "platform/tween/ease.h"

#include "platform/core/exact_math.h"
#include "platform/core/math.h"

namespace engine {

namespace {

// Overshoot of the back curves, and the wider one their in-out form uses.
constexpr float BackOvershoot = 1.70158f;
constexpr float BackOvershootInOut = BackOvershoot * 1.525f;
// Multiplies 10 * t inside a sine, so one full swing takes 3 / 10 = 0.3 of the progress.
constexpr float ElasticPeriod = 2 * Pi / 3;
constexpr float ElasticPeriodInOut = 2 * Pi / 4.5f;

float Pow2(float e) {
    return exact::Exp2(e);
}

float Bounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float Curve(Ease ease, float t) {
    const float u = 1 - t;  // time left, for the "out" forms
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - exact::Cos(t * Pi / 2);
        case Ease::OutSine:
            return exact::Sin(t * Pi / 2);
        case Ease::InOutSine:
            return (1 - exact::Cos(Pi * t)) / 2;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - u * u;
        case Ease::InOutQuad:
            // Both halves give 0.5 at t = 0.5, so the curve has no jump there.
            return t < 0.5f ? 2 * t * t : 1 - 2 * u * u;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - u * u * u;
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - 4 * u * u * u;
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            return 1 - u * u * u * u;
        case Ease::InOutQuart:
            return t < 0.5f ? 8 * t * t * t * t : 1 - 8 * u * u * u * u;
        case Ease::InExpo:
            // Tends to 2^-10, about 0.001, near t = 0, so the exact 0 has to come from Evaluate.
            return Pow2(10 * t - 10);
        case Ease::OutExpo:
            return 1 - Pow2(-10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? Pow2(20 * t - 10) / 2 : (2 - Pow2(10 - 20 * t)) / 2;
        case Ease::InBack:
            // Negative until t is about 0.63, dipping to roughly -0.1.
            return t * t * ((BackOvershoot + 1) * t - BackOvershoot);
        case Ease::OutBack:
            return 1 - u * u * ((BackOvershoot + 1) * u - BackOvershoot);
        case Ease::InOutBack: {
            constexpr float c = BackOvershootInOut;
            if (t < 0.5f) return 2 * t * t * ((c + 1) * 2 * t - c);
            return 1 - 2 * u * u * ((c + 1) * 2 * u - c);
        }
        case Ease::InElastic:
            return -Pow2(10 * t - 10) * exact::Sin((10 * t - 10.75f) * ElasticPeriod);
        case Ease::OutElastic:
            return Pow2(-10 * t) * exact::Sin((10 * t - 0.75f) * ElasticPeriod) + 1;
        case Ease::InOutElastic: {
            // The 11.125 makes the sine -1 at t = 0.5, where both halves then give 0.5.
            const float s = exact::Sin((20 * t - 11.125f) * ElasticPeriodInOut);
            if (t < 0.5f) return -Pow2(20 * t - 10) * s / 2;
            return Pow2(10 - 20 * t) * s / 2 + 1;
        }
        case Ease::OutBounce:
            return Bounce(t);
    }
    // Reached only by a value that matches no enumerator; it runs as linear.
    return t;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    // The curves only come close to their end points in floating point; tweens must land on them.
    if (!(t > 0)) return 0;
    // NaN never gets this far: the negated test above already returned 0 for it.
    if (t >= 1) return 1;
    return Curve(ease, t);
}

}  // namespace engine

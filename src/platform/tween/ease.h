// Easing curves: map a tween's linear progress t in [0, 1] to its eased progress.
// Pure functions of t: no state, and nothing outside [0, 1] is extrapolated.
#pragma once

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    OutBounce,
};

inline constexpr Ease DefaultEase = Ease::OutQuad;

// f(0) = 0 and f(1) = 1 exactly for every curve.
float Evaluate(Ease ease, float t);

}  // namespace engine

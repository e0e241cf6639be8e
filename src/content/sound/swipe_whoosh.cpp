// The lane-change whoosh: noise through a band that opens upward and closes again, swelling
// and fading like air rushing past the car.
#include <cmath>

#include "content/sound/clips.h"
#include "content/sound/low_pass.h"
#include "content/sound/mix.h"
#include "content/sound/noise.h"
#include "content/sound/sweep.h"

namespace beetle::sound {

Samples SwipeWhoosh() {
    const std::size_t n = SampleCount(0.2);
    Samples out(n);
    Noise noise(0x5157u);
    LowPass upper;
    LowPass lower;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / static_cast<double>(n);
        // The band's centre rises for the first 40% of the sweep, then sinks.
        const double centre =
            t < 0.4 ? ExpSweep(500, 3200, t / 0.4) : ExpSweep(3200, 900, (t - 0.4) / 0.6);
        const float x = noise.Next();
        const float band = upper.Process(x, static_cast<float>(centre * 1.6)) -
                           lower.Process(x, static_cast<float>(centre * 0.4));
        const double swell = std::sin(Pi * std::pow(t, 0.7));
        out[i] = band * static_cast<float>(swell * swell);
    }
    ScaleToPeak(out, 0.7f);
    FadeEdges(out, 0.005);
    return out;
}

}  // namespace beetle::sound

// The jump: a rising glide with a spring's wobble that dies away, in a soft triangle with a
// sine under it, so it sounds round rather than buzzy.
#include <cmath>

#include "content/sound/clips.h"
#include "content/sound/mix.h"
#include "content/sound/oscillator.h"
#include "content/sound/sweep.h"

namespace beetle::sound {

Samples JumpBoing() {
    const std::size_t n = SampleCount(0.35);
    Samples out(n);
    Oscillator body(Wave::Triangle);
    Oscillator core(Wave::Sine);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / static_cast<double>(n);
        const double seconds = TimeOf(i);
        const double wobble = 1 + 0.07 * std::sin(2 * Pi * 14 * seconds) * (1 - t);
        const double hz = ExpSweep(170, 640, std::pow(t, 0.75)) * wobble;
        const double level = std::min(1.0, seconds / 0.01) * std::exp(-2.2 * t);
        out[i] = static_cast<float>(level * (0.6 * body.Next(hz) + 0.5 * core.Next(hz)));
    }
    ScaleToPeak(out, 0.8f);
    FadeEdges(out, 0.006);
    return out;
}

}  // namespace beetle::sound

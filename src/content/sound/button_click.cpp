// The button click: a short wooden tock, a tone that drops a little as it sounds with a
// brighter overtone that dies first and a breath of noise for the tap itself.
#include <cmath>

#include "content/sound/low_pass.h"
#include "content/sound/mix.h"
#include "content/sound/noise.h"
#include "content/sound/oscillator.h"
#include "content/sound/sweep.h"
#include "content/sound/ui_clips.h"

namespace beetle::sound {

Samples ButtonClick() {
    const std::size_t n = SampleCount(0.07);
    Samples out(n);
    Oscillator body(Wave::Sine);
    Oscillator ring(Wave::Sine);
    Noise noise(0xC11Cu);
    LowPass dull;
    for (std::size_t i = 0; i < n; ++i) {
        const double s = TimeOf(i);
        const double hz = ExpSweep(1500, 1050, s / 0.012);
        const float x = noise.Next();
        const float tap = (x - dull.Process(x, 2500)) * static_cast<float>(std::exp(-s / 0.002));
        const double tone = body.Next(hz) * std::exp(-s / 0.011) +
                            0.35 * ring.Next(hz * 2.7) * std::exp(-s / 0.004);
        out[i] = static_cast<float>(tone) + 0.3f * tap;
    }
    ScaleToPeak(out, 0.75f);
    FadeEdges(out, 0.002);
    return out;
}

}  // namespace beetle::sound

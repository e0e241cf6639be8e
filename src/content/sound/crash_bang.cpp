// The crash: a burst of noise whose brightness falls away, a gritty held-noise crunch, a
// saw tone dropping like a car winding down and a low thump, driven into saturation.
#include <cmath>

#include "content/sound/clips.h"
#include "content/sound/low_pass.h"
#include "content/sound/mix.h"
#include "content/sound/noise.h"
#include "content/sound/oscillator.h"
#include "content/sound/sweep.h"

namespace beetle::sound {

Samples CrashBang() {
    const std::size_t n = SampleCount(0.6);
    Samples out(n);
    Noise hiss(0xC7A5u);
    Noise grit(0x6217u);
    LowPass dull;
    Oscillator fall(Wave::Saw);
    Oscillator thump(Wave::Sine);
    float held = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / static_cast<double>(n);
        const double s = TimeOf(i);
        const float cutoff = static_cast<float>(ExpSweep(7000, 500, t));
        const float burst =
            dull.Process(hiss.Next(), cutoff) * static_cast<float>(std::exp(-s / 0.16));
        // Noise held for several samples at a time: a coarse, crunchy texture.
        if (i % 7 == 0) held = grit.Next();
        const float crunch = held * static_cast<float>(std::exp(-s / 0.07));
        const float tone = fall.Next(ExpSweep(190, 45, std::pow(t, 0.6))) *
                           static_cast<float>(std::exp(-s / 0.25));
        const float low =
            thump.Next(ExpSweep(110, 38, s / 0.15)) * static_cast<float>(std::exp(-s / 0.09));
        const float mixed = 1.1f * burst + 0.45f * crunch + 0.35f * tone + 0.7f * low;
        out[i] = std::tanh(2.2f * mixed);
    }
    ScaleToPeak(out, 0.88f);
    FadeEdges(out, 0.004);
    return out;
}

}  // namespace beetle::sound

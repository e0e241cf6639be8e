// The multiplier mark dropping in: a whistle falling as it comes, landing on a soft low thump
// with a puff of air, and a bright major chord that sparkles up from the landing.
#include <cmath>

#include "content/sound/bell.h"
#include "content/sound/low_pass.h"
#include "content/sound/mix.h"
#include "content/sound/noise.h"
#include "content/sound/oscillator.h"
#include "content/sound/sweep.h"
#include "content/sound/ui_clips.h"

namespace beetle::sound {

namespace {

constexpr double Fall = 0.16;  // seconds until the mark lands

}  // namespace

Samples BonusDrop() {
    const std::size_t n = SampleCount(0.75);
    Samples out(n, 0.0f);
    Oscillator whistle(Wave::Sine);
    for (std::size_t i = 0; i < SampleCount(Fall); ++i) {
        const double t = TimeOf(i) / Fall;
        const double hz = ExpSweep(1700, 420, t);
        // Louder as it nears, quiet again just before it lands.
        const double level = 0.35 * std::sin(Pi * std::pow(t, 1.6));
        out[i] = static_cast<float>(level * whistle.Next(hz));
    }
    const std::size_t land = SampleCount(Fall);
    Oscillator thump(Wave::Sine);
    Noise noise(0xB0B5u);
    LowPass puff;
    LowPass soft;
    for (std::size_t i = land; i < n; ++i) {
        const double s = TimeOf(i - land);
        const double hz = ExpSweep(130, 55, s / 0.1);
        const double body = thump.Next(hz) * std::exp(-s / 0.07) * std::min(1.0, s / 0.002);
        const double air =
            soft.Process(puff.Process(noise.Next(), 900), 900) * std::exp(-s / 0.025);
        out[i] += static_cast<float>(0.9 * body + 0.8 * air);
    }
    constexpr double sparkle[] = {84, 88, 91, 96};  // C6 E6 G6 C7, one after another
    for (int k = 0; k < 4; ++k) {
        const std::size_t at = land + SampleCount(0.03 * k);
        const Samples note = Bell(NoteHz(sparkle[k]), 0.75 - Fall - 0.03 * k,
                                  {{1, 1.0f, 0.18}, {2, 0.2f, 0.06}, {3.1, 0.08f, 0.015}});
        AddInto(out, note, 0.28f, at);
    }
    ScaleToPeak(out, 0.8f);
    FadeEdges(out, 0.005);
    return out;
}

}  // namespace beetle::sound

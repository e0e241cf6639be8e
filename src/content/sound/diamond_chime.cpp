// The pick-up chime: two quick bell notes a fourth apart, each a sine with a few faint
// bell-like partials that fade faster than the note, for sparkle.
#include <cmath>

#include "content/sound/clips.h"
#include "content/sound/mix.h"
#include "content/sound/sweep.h"

namespace beetle::sound {

namespace {

Samples Bell(double midi, double decaySeconds, std::size_t length) {
    Samples bell(length);
    const double hz = NoteHz(midi);
    for (std::size_t i = 0; i < length; ++i) {
        const double s = TimeOf(i);
        const double attack = std::min(1.0, s / 0.002);
        const double v = std::sin(2 * Pi * hz * s) * std::exp(-s / decaySeconds) +
                         0.35 * std::sin(2 * Pi * 2.76 * hz * s) * std::exp(-s / 0.03) +
                         0.2 * std::sin(2 * Pi * 4.1 * hz * s) * std::exp(-s / 0.015);
        bell[i] = static_cast<float>(attack * v);
    }
    return bell;
}

}  // namespace

Samples DiamondChime() {
    const std::size_t n = SampleCount(0.3);
    Samples out(n, 0.0f);
    const std::size_t second = SampleCount(0.07);
    AddInto(out, Bell(83, 0.05, n), 0.7f, 0);                // B5
    AddInto(out, Bell(88, 0.09, n - second), 1.0f, second);  // E6
    ScaleToPeak(out, 0.8f);
    FadeEdges(out, 0.01);
    return out;
}

}  // namespace beetle::sound

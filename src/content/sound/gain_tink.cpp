// The score's gain: a tiny bright tink that flicks up into its note, short enough that a
// quick run of them, one per diamond flying in, stays a sparkle rather than a smear.
#include <cmath>

#include "content/sound/bell.h"
#include "content/sound/mix.h"
#include "content/sound/oscillator.h"
#include "content/sound/sweep.h"
#include "content/sound/ui_clips.h"

namespace beetle::sound {

Samples GainTink() {
    const std::size_t n = SampleCount(0.18);
    Samples out(n, 0.0f);
    // The flick: a quick glide up a fourth into the note.
    Oscillator flick(Wave::Sine);
    for (std::size_t i = 0; i < n; ++i) {
        const double s = TimeOf(i);
        const double hz = ExpSweep(1568, 2093, s / 0.018);  // G6 up to C7
        out[i] = static_cast<float>(0.5 * flick.Next(hz) * std::exp(-s / 0.03));
    }
    const Samples ring =
        Bell(NoteHz(96), 0.16, {{1, 1.0f, 0.035}, {0.5, 0.35f, 0.04}, {2.9, 0.15f, 0.01}});
    AddInto(out, ring, 0.8f, SampleCount(0.012));
    ScaleToPeak(out, 0.65f);
    FadeEdges(out, 0.004);
    return out;
}

}  // namespace beetle::sound

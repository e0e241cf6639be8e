/*
 * Renders struck notes by summing sine partials that die away exponentially, then ramps both ends
 * so the clip starts and stops at zero. Bell takes any set of partials; MusicBoxNote passes it a
 * fixed recipe scaled by the note's decay. Samples after the last partial has faded stay at zero.
 */
#include "content/sound/bell.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/sound/steady_sine.h"
#include "content/sound/sweep.h"

namespace beetle::sound {

Samples Bell(double hz, double seconds, std::initializer_list<BellPartial> partials,
             double attackSeconds) {
    struct Ringing {
        SteadySine sine;
        double level;
        // Multiplies level after each sample; over `decay` seconds the level drops to 1/e.
        double fall;
    };
    std::vector<Ringing> ringing;
    std::size_t audible = 0;  // samples until the last partial has died away
    for (const BellPartial& p : partials) {
        // Partials past what the clips' rate can carry would fold back as noise.
        if (hz * p.ratio >= 0.45 * SampleRate) continue;
        ringing.push_back(
            {SteadySine(hz * p.ratio), p.amplitude, std::exp(-1.0 / (p.decay * SampleRate))});
        // Time to sink to 1e-5: amplitude 1 with a 0.5 s decay takes about 5.8 s. The max gives
        // fainter partials a life of zero, not a negative one.
        const double life = p.decay * std::log(std::max(1.0, p.amplitude / 1e-5));
        audible = std::max(audible, SampleCount(life));
    }
    const std::size_t n = SampleCount(seconds);
    Samples out(n, 0.0f);
    // All partials side by side, sample by sample: their sums run in parallel.
    for (std::size_t i = 0; i < std::min(n, audible); ++i) {
        double sum = 0;
        for (Ringing& r : ringing) {
            sum += r.level * r.sine.Next();
            r.level *= r.fall;
        }
        out[i] = static_cast<float>(sum);
    }
    // At least one sample, so even a zero attack starts from silence.
    const std::size_t attack = std::max<std::size_t>(1, SampleCount(attackSeconds));
    for (std::size_t i = 0; i < std::min(attack, n); ++i)
        out[i] *= static_cast<float>(i) / static_cast<float>(attack);
    // The clip may end while partials still ring, so its last 10 ms fade to zero to avoid a click.
    const std::size_t tail = std::min(n, SampleCount(0.01));
    for (std::size_t i = 0; i < tail; ++i)
        out[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(tail);
    return out;
}

// Higher partials fade sooner, and the one at 4.2 lasts equally briefly whatever the note's decay,
// colouring only the strike.
Samples MusicBoxNote(double midi, double decay, double seconds) {
    return Bell(
        NoteHz(midi), seconds,
        {{1, 1.0f, decay}, {2, 0.22f, decay * 0.45}, {3, 0.06f, decay * 0.25}, {4.2, 0.03f, 0.02}},
        0.004);
}

}  // namespace beetle::sound

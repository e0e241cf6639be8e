/*
 * Renders each voice in one pass over a buffer sized up front, with oscillators, noise and filters
 * as locals, so calls share no state. Pitched voices take their length from the envelope, held
 * time plus release, and multiply each sample by its level. Drum hits have fixed lengths and shape
 * themselves with exponential decays under a brief linear ramp. Nothing is scaled to a peak here,
 * so balance is left to the gains used in mixing.
 */
#include "content/sound/music_voices.h"

#include <cmath>

#include "content/sound/envelope.h"
#include "content/sound/low_pass.h"
#include "content/sound/noise.h"
#include "content/sound/oscillator.h"
#include "content/sound/sweep.h"

namespace beetle::sound::voices {

Samples Lead(double midi, double held) {
    const Adsr shape{0.008f, 0.12f, 0.6f, 0.09f};
    Samples note(SampleCount(shape.Length(static_cast<float>(held))));
    Oscillator square(Wave::Square);
    Oscillator sine(Wave::Sine);
    LowPass soften;
    const double hz = NoteHz(midi);
    for (std::size_t i = 0; i < note.size(); ++i) {
        const double s = TimeOf(i);
        // Vibrato creeps in after the attack, as a singer would.
        const double vibrato = 1 + 0.004 * std::min(1.0, s / 0.2) * std::sin(2 * Pi * 5.5 * s);
        // Both waves get the same bent pitch, so they stay in tune with each other. The bend is at
        // most 0.4 percent, under 2 Hz on a 440 Hz note.
        const float v =
            0.5f * soften.Process(square.Next(hz * vibrato), 2200) + 0.5f * sine.Next(hz * vibrato);
        note[i] = v * shape.At(static_cast<float>(s), static_cast<float>(held));
    }
    return note;
}

Samples Bass(double midi, double held) {
    const Adsr shape{0.005f, 0.08f, 0.7f, 0.05f};
    Samples note(SampleCount(shape.Length(static_cast<float>(held))));
    Oscillator tri(Wave::Triangle);
    Oscillator saw(Wave::Saw);
    LowPass soften;
    const double hz = NoteHz(midi);
    for (std::size_t i = 0; i < note.size(); ++i) {
        const float v = 0.8f * tri.Next(hz) + 0.3f * soften.Process(saw.Next(hz), 700);
        note[i] = v * shape.At(static_cast<float>(TimeOf(i)), static_cast<float>(held));
    }
    return note;
}

Samples Kick() {
    Samples hit(SampleCount(0.18));
    Oscillator sine(Wave::Sine);
    for (std::size_t i = 0; i < hit.size(); ++i) {
        const double s = TimeOf(i);
        const double hz = ExpSweep(120, 45, s / 0.09);
        // The decay alone would start at full level; the 2 ms ramp brings the hit in from zero.
        hit[i] = static_cast<float>(sine.Next(hz) * std::exp(-s / 0.06) * std::min(1.0, s / 0.002));
    }
    return hit;
}

Samples Snare(std::uint32_t seed) {
    Samples hit(SampleCount(0.14));
    Noise noise(seed);
    LowPass top;
    LowPass bottom;
    Oscillator tone(Wave::Sine);
    for (std::size_t i = 0; i < hit.size(); ++i) {
        const double s = TimeOf(i);
        const float x = noise.Next();
        // Subtracting the darker copy from the brighter leaves roughly 900 to 5000 Hz. Both
        // filters must take the same x, or the lows would not cancel.
        const float band = top.Process(x, 5000) - bottom.Process(x, 900);
        const float body = 0.4f * tone.Next(190) * static_cast<float>(std::exp(-s / 0.03));
        hit[i] = (band * static_cast<float>(std::exp(-s / 0.045)) + body) *
                 static_cast<float>(std::min(1.0, s / 0.001));
    }
    return hit;
}

Samples Hat(std::uint32_t seed) {
    Samples hit(SampleCount(0.05));
    Noise noise(seed);
    LowPass low;
    for (std::size_t i = 0; i < hit.size(); ++i) {
        const double s = TimeOf(i);
        const float x = noise.Next();
        // Taking the low-passed part away from the noise leaves the highs.
        hit[i] = (x - low.Process(x, 6000)) * static_cast<float>(std::exp(-s / 0.012)) *
                 static_cast<float>(std::min(1.0, s / 0.0008));
    }
    return hit;
}

}  // namespace beetle::sound::voices

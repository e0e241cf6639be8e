/*
 * Computes waveforms from a phase counted in cycles; each oscillator reads its sample before
 * stepping the phase, so its first sample is at the starting phase.
 */
#include "content/sound/oscillator.h"

#include <cmath>

namespace beetle::sound {

namespace {

// The polynomial correction that rounds a wave's jump over one sample on each side.
double Blep(double t, double dt) {
    if (dt <= 0) return 0;
    // Just after the jump the correction climbs from -1 to 0: at phase 0 it lifts the saw from -1
    // to 0, the jump's midpoint.
    if (t < dt) {
        const double x = t / dt;
        return x + x - x * x - 1;
    }
    if (t > 1 - dt) {
        const double x = (t - 1) / dt;
        return x * x + x + x + 1;
    }
    return 0;
}

}  // namespace

float WaveAt(Wave wave, double phase, double dt) {
    switch (wave) {
        case Wave::Sine:
            return static_cast<float>(std::sin(2 * Pi * phase));
        case Wave::Triangle:
            return static_cast<float>(phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase);
        case Wave::Saw:
            return static_cast<float>(2 * phase - 1 - Blep(phase, dt));
        case Wave::Square: {
            double v = phase < 0.5 ? 1 : -1;
            v += Blep(phase, dt);
            // The square also falls at half a cycle, so the same correction is subtracted half a
            // cycle away.
            double half = phase + 0.5;
            if (half >= 1) half -= 1;
            v -= Blep(half, dt);
            return static_cast<float>(v);
        }
    }
    return 0;
}

float Oscillator::Next(double frequencyHz) {
    const double dt = frequencyHz / SampleRate;
    const float v = WaveAt(wave_, phase_, dt);
    phase_ += dt;
    // Keeps the phase in [0, 1): 1.3 becomes 0.3.
    phase_ -= std::floor(phase_);
    return v;
}

}  // namespace beetle::sound

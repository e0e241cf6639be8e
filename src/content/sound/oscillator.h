// Tone sources: a phase that advances by a frequency each sample and the wave read from it
// (sine, triangle, and saw and square with softened steps so high notes do not alias).
// It knows nothing of envelopes or loudness.
#pragma once

#include "content/sound/samples.h"

namespace beetle::sound {

enum class Wave { Sine, Triangle, Saw, Square };

// The wave at a phase in [0, 1); dt is the phase step per sample, used to soften the steps.
float WaveAt(Wave wave, double phase, double dt);

class Oscillator {
  public:
    explicit Oscillator(Wave wave, double startPhase = 0) : wave_(wave), phase_(startPhase) {}
    // The current sample, then the phase moves on by one sample at this frequency.
    float Next(double frequencyHz);

  private:
    Wave wave_;
    double phase_;
};

}  // namespace beetle::sound

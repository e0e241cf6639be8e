// A one-pole low-pass: takes the edge off noise and bright waves, with a cutoff that may
// change every sample (a whoosh opens and closes it). One channel, no resonance.
#pragma once

#include <cmath>

#include "content/sound/samples.h"

namespace beetle::sound {

class LowPass {
  public:
    float Process(float x, float cutoffHz) {
        // Most filters hold one cutoff: work the coefficient out only when it moves.
        if (cutoffHz != cutoff_) {
            cutoff_ = cutoffHz;
            a_ = static_cast<float>(1 - std::exp(-2 * Pi * cutoffHz / SampleRate));
        }
        state_ += a_ * (x - state_);
        return state_;
    }

  private:
    float state_ = 0;
    float cutoff_ = -1;
    float a_ = 0;
};

}  // namespace beetle::sound

// A sine of one fixed frequency made by the two-term recurrence: one multiply and one subtract
// a sample, no trigonometry after the first, for the long steady partials of bells and pads.
// It cannot glide; the oscillator does that.
#pragma once

#include <cmath>

#include "content/sound/samples.h"

namespace beetle::sound {

class SteadySine {
  public:
    explicit SteadySine(double frequencyHz, double startPhase = 0) {
        const double w = 2 * Pi * frequencyHz / SampleRate;
        const double p = 2 * Pi * startPhase;
        k_ = 2 * std::cos(w);
        y1_ = std::sin(p - w);
        y2_ = std::sin(p - 2 * w);
    }
    // sin(2 pi (startPhase + f t)) at this sample, then on to the next.
    float Next() {
        const double y = k_ * y1_ - y2_;
        y2_ = y1_;
        y1_ = y;
        return static_cast<float>(y);
    }

  private:
    double k_;
    double y1_;
    double y2_;
};

}  // namespace beetle::sound

// Pitch glides: a frequency moving from one value to another over a stretch of time, evenly
// in musical steps (exponential) so a rise sounds even. It makes no sound itself.
#pragma once

#include <algorithm>
#include <cmath>

namespace beetle::sound {

// The frequency at fraction t in [0, 1] of a glide from `from` to `to` (both above 0).
inline double ExpSweep(double from, double to, double t) {
    return from * std::pow(to / from, std::clamp(t, 0.0, 1.0));
}

// The frequency of a MIDI note number (69 is A at 440 Hz).
inline double NoteHz(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12);
}

}  // namespace beetle::sound

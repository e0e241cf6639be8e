// The ride tune's instruments, each rendering one note or hit as a finished little buffer
// that the arrangement drops into the loop. They know nothing of the tune itself.
#pragma once

#include <cstdint>

#include "content/sound/samples.h"

namespace beetle::sound::voices {

// A soft square lead with a little vibrato, held for `held` seconds then released.
Samples Lead(double midi, double held);
// A round triangle bass with a touch of saw for definition.
Samples Bass(double midi, double held);
// A kick: a sine dropping fast in pitch.
Samples Kick();
// A snare: a band of noise with a short tone under it.
Samples Snare(std::uint32_t seed);
// A closed hi-hat: a short tick of high noise.
Samples Hat(std::uint32_t seed);

}  // namespace beetle::sound::voices

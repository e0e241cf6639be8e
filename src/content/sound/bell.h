// A struck note: a few steady partials, each fading on its own time, behind a short attack;
// the warm music-box and chime voice of the menu music and the result screen's sounds.
// It holds no note: a bell only rings out.
#pragma once

#include <initializer_list>

#include "content/sound/samples.h"

namespace beetle::sound {

struct BellPartial {
    double ratio;     // of the note's frequency
    float amplitude;  // at the end of the attack
    double decay;     // seconds for the partial to fall to 1/e
};

// The note rendered for `seconds`, the last 10 ms faded to silence.
Samples Bell(double hz, double seconds, std::initializer_list<BellPartial> partials,
             double attackSeconds = 0.003);

// A round, soft music-box note: mostly the fundamental, a little octave and twelfth.
Samples MusicBoxNote(double midi, double decay, double seconds);

}  // namespace beetle::sound

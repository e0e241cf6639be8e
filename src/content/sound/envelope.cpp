/*
 * Works the level out from the time alone and keeps no state.
 */
#include "content/sound/envelope.h"

namespace beetle::sound {

namespace {

float HeldLevel(const Adsr& e, float t) {
    if (t < e.attack) return t / e.attack;
    const float d = t - e.attack;
    if (d < e.decay) return 1 + (e.sustain - 1) * (d / e.decay);
    return e.sustain;
}

}  // namespace

float Adsr::At(float t, float held) const {
    if (t < 0) return 0;
    if (t < held) return HeldLevel(*this, t);
    const float after = t - held;
    if (after >= release) return 0;
    // Falls from the level reached at let-go, so a note released mid-attack does not jump to
    // sustain first.
    return HeldLevel(*this, held) * (1 - after / release);
}

}  // namespace beetle::sound

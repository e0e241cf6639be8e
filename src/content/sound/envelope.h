// Loudness over a note's life: attack, decay to a sustain level, and a release once the note
// is let go, read by time so any sample can be asked for. It shapes no pitch.
#pragma once

namespace beetle::sound {

struct Adsr {
    float attack = 0.005f;  // seconds to full level
    float decay = 0.1f;     // seconds from full to the sustain level
    float sustain = 0.7f;   // level while held
    float release = 0.1f;   // seconds from the level at let-go to silence

    // The level at t seconds into a note held for `held` seconds; 0 before and after.
    float At(float t, float held) const;
    float Length(float held) const { return held + release; }
};

}  // namespace beetle::sound

// The level-up jingle: a major arpeggio climbing two octaves in bright square notes with a
// sine an octave above, its top note held and ringing out.
#include <cmath>

#include "content/sound/clips.h"
#include "content/sound/envelope.h"
#include "content/sound/low_pass.h"
#include "content/sound/mix.h"
#include "content/sound/oscillator.h"
#include "content/sound/sweep.h"

namespace beetle::sound {

namespace {

Samples Note(double midi, float held, const Adsr& shape) {
    Samples note(SampleCount(shape.Length(held)));
    Oscillator square(Wave::Square);
    Oscillator shine(Wave::Sine);
    LowPass soften;
    const double hz = NoteHz(midi);
    for (std::size_t i = 0; i < note.size(); ++i) {
        const float v = 0.6f * soften.Process(square.Next(hz), 5000) + 0.3f * shine.Next(2 * hz);
        note[i] = v * shape.At(static_cast<float>(TimeOf(i)), held);
    }
    return note;
}

}  // namespace

Samples LevelUpJingle() {
    Samples out(SampleCount(1.0), 0.0f);
    constexpr double steps[] = {72, 76, 79, 84, 88, 91};  // C E G, an octave up, then C on top
    constexpr double Spacing = 0.09;
    const Adsr quick{0.004f, 0.06f, 0.55f, 0.1f};
    for (int k = 0; k < 6; ++k)
        AddInto(out, Note(steps[k], 0.08f, quick), 0.8f, SampleCount(k * Spacing));
    const Adsr ring{0.004f, 0.15f, 0.5f, 0.2f};
    AddInto(out, Note(96, 0.22f, ring), 1.0f, SampleCount(6 * Spacing));
    ScaleToPeak(out, 0.85f);
    FadeEdges(out, 0.005);
    return out;
}

}  // namespace beetle::sound

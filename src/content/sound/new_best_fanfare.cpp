// The new-best mark: a short fanfare, two quick pick-up notes into a held C major chord in
// warm brass (saws through a filter that opens as each note speaks, with a late vibrato),
// crowned by a high chime that rings out.
#include <cmath>

#include "content/sound/bell.h"
#include "content/sound/envelope.h"
#include "content/sound/low_pass.h"
#include "content/sound/mix.h"
#include "content/sound/oscillator.h"
#include "content/sound/steady_sine.h"
#include "content/sound/sweep.h"
#include "content/sound/ui_clips.h"

namespace beetle::sound {

namespace {

Samples Brass(double midi, float held) {
    const Adsr shape{0.02f, 0.12f, 0.75f, 0.35f};
    Samples note(SampleCount(shape.Length(held)));
    Oscillator saw(Wave::Saw);
    SteadySine body(NoteHz(midi));
    SteadySine wobble(5.5);
    LowPass filter;
    LowPass mellow;
    const double hz = NoteHz(midi);
    for (std::size_t i = 0; i < note.size(); ++i) {
        const double s = TimeOf(i);
        // A vibrato that creeps in once the note has spoken.
        const double vibrato = 1 + 0.005 * std::min(1.0, s / 0.35) * wobble.Next();
        // The brass blooms: its filter opens over the first tenth of a second.
        const float cutoff = static_cast<float>(hz * (1.2 + 2.3 * std::min(1.0, s / 0.1)));
        const float brass = mellow.Process(filter.Process(saw.Next(hz * vibrato), cutoff), cutoff);
        const float v = 0.7f * brass + 0.4f * body.Next();
        note[i] = v * shape.At(static_cast<float>(s), held);
    }
    return note;
}

}  // namespace

Samples NewBestFanfare() {
    Samples out(SampleCount(1.25), 0.0f);
    AddInto(out, Brass(67, 0.07f), 0.7f, 0);                  // G4
    AddInto(out, Brass(67, 0.07f), 0.7f, SampleCount(0.12));  // G4
    const std::size_t chord = SampleCount(0.24);
    for (double midi : {72.0, 76.0, 79.0})  // C5 E5 G5
        AddInto(out, Brass(midi, 0.6f), 0.45f, chord);
    AddInto(out, Brass(84, 0.6f), 0.25f, chord);  // C6 on top
    const Samples chime = Bell(NoteHz(96), 0.9, {{1, 1.0f, 0.25}, {2.76, 0.3f, 0.05}});
    AddInto(out, chime, 0.35f, chord + SampleCount(0.04));
    ScaleToPeak(out, 0.85f);
    FadeEdges(out, 0.005);
    return out;
}

}  // namespace beetle::sound

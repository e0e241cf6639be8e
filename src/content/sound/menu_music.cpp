// The menu music: a music-box melody and a soft arpeggio over a slow pad and a round bass.
// The notes are laid straight past the loop's end and what hangs over is folded onto its
// start, so tails ring on into the next time round and the join is as smooth as any other
// moment; the notes start a moment after the grid, so the loop can begin at a quiet zero
// crossing. Each distinct note is rendered once.
// Mixed quiet (peak 0.45): the menu's clicks and swishes sit on top.
#include <map>
#include <tuple>
#include <vector>

#include "content/sound/bell.h"
#include "content/sound/envelope.h"
#include "content/sound/menu_music_score.h"
#include "content/sound/mix.h"
#include "content/sound/steady_sine.h"
#include "content/sound/sweep.h"
#include "content/sound/ui_clips.h"

namespace beetle::sound {

namespace {

// 120 beats a minute, in whole samples so the grid never drifts: 8 seconds round.
constexpr std::size_t MenuEighth = 5513;
constexpr double MenuEighthSeconds = static_cast<double>(MenuEighth) / SampleRate;
constexpr std::size_t Lead = 400;  // about 18 ms: the notes' start after the grid

std::size_t MenuAt(int eighth) {
    return static_cast<std::size_t>(eighth) * MenuEighth + Lead;
}

// A soft pad chord: each tone a sine with a faint octave, swelling in and fading out over
// the next chord. The tones run side by side, sample by sample.
Samples Pad(const int (&tones)[4], double held) {
    const Adsr shape{0.35f, 0.4f, 0.8f, 0.7f};
    Samples chord(SampleCount(shape.Length(static_cast<float>(held))));
    SteadySine a(NoteHz(tones[0])), b(NoteHz(tones[1])), c(NoteHz(tones[2])), d(NoteHz(tones[3]));
    SteadySine oa(2 * NoteHz(tones[0])), ob(2 * NoteHz(tones[1]));
    for (std::size_t i = 0; i < chord.size(); ++i) {
        const float v = a.Next() + b.Next() + c.Next() + d.Next() + 0.2f * (oa.Next() + ob.Next());
        chord[i] = v * shape.At(static_cast<float>(TimeOf(i)), static_cast<float>(held));
    }
    return chord;
}

// A round bass: a sine with a touch of its octave, swelling gently.
Samples Bass(double midi, double held) {
    const Adsr shape{0.06f, 0.5f, 0.7f, 0.5f};
    Samples note(SampleCount(shape.Length(static_cast<float>(held))));
    const double hz = NoteHz(midi);
    SteadySine root(hz);
    SteadySine octave(2 * hz);
    for (std::size_t i = 0; i < note.size(); ++i) {
        const float v = root.Next() + 0.25f * octave.Next();
        note[i] = v * shape.At(static_cast<float>(TimeOf(i)), static_cast<float>(held));
    }
    return note;
}

// Music-box notes by pitch and ring: each distinct one is rendered once, laid wherever it
// plays and let go before the next, so the menu's load holds one note, not the whole set.
class Notes {
  public:
    void Lay(int midi, double decay, double seconds, float gain, std::size_t at) {
        places_[{midi, decay, seconds}].push_back({gain, at});
    }
    void MixInto(Samples& out) const {
        for (const auto& [note, places] : places_) {
            const auto& [midi, decay, seconds] = note;
            const Samples rendered = MusicBoxNote(midi, decay, seconds);
            for (const Place& p : places)
                AddInto(out, rendered, p.gain, p.at);
        }
    }

  private:
    struct Place {
        float gain;
        std::size_t at;
    };
    std::map<std::tuple<int, double, double>, std::vector<Place>> places_;
};

}  // namespace

Samples MenuMusic() {
    const std::size_t length = static_cast<std::size_t>(menu_score::Eighths) * MenuEighth;
    // Room for the longest tail past the end.
    Samples out(length + SampleCount(3), 0.0f);
    Notes notes;
    for (const menu_score::Note& n : menu_score::Melody) {
        const double ring = n.length * MenuEighthSeconds + 0.3;
        notes.Lay(n.midi, 0.55, ring, 0.34f, MenuAt(n.eighth));
    }
    const double barSeconds = menu_score::EighthsPerBar * MenuEighthSeconds;
    for (int bar = 0; bar < menu_score::Bars; ++bar) {
        const int first = bar * menu_score::EighthsPerBar;
        for (int k = 0; k < menu_score::EighthsPerBar; ++k) {
            const int midi = menu_score::Chords[bar][menu_score::Arpeggio[k]] + 12;
            notes.Lay(midi, 0.3, 0.75, 0.14f, MenuAt(first + k));
        }
        AddInto(out, Pad(menu_score::Chords[bar], barSeconds - 0.35), 0.07f, MenuAt(first));
        AddInto(out, Bass(menu_score::BassRoots[bar], barSeconds - 0.5), 0.22f, MenuAt(first));
    }
    notes.MixInto(out);
    const Samples overhang(out.begin() + static_cast<std::ptrdiff_t>(length), out.end());
    out.resize(length);
    AddWrapped(out, overhang, 1.0f, 0);
    ScaleToPeak(out, 0.45f);
    StartLoopAtZero(out, Lead);
    return out;
}

}  // namespace beetle::sound

// The ride music: the score played by the voices into a loop of a whole number of eighths.
// Each note lets go early enough to fall silent before the next, so the loop ends on silence
// and starts from it, joining without a click; a tail that did run past the end would wrap
// to the start. Mixed quiet (peak 0.5) to sit under the effects.
#include <cstdint>

#include "content/sound/clips.h"
#include "content/sound/mix.h"
#include "content/sound/music_voices.h"
#include "content/sound/ride_music_score.h"

namespace beetle::sound {

namespace {

// About 132 beats a minute, in whole samples so the grid never drifts.
constexpr std::size_t EighthSamples = 5000;
constexpr double EighthSeconds = static_cast<double>(EighthSamples) / SampleRate;

std::size_t At(int eighth) {
    return static_cast<std::size_t>(eighth) * EighthSamples;
}

}  // namespace

Samples RideMusic() {
    Samples out(At(score::Eighths), 0.0f);
    for (const score::Note& n : score::Melody)
        AddWrapped(out, voices::Lead(n.midi, n.length * EighthSeconds - 0.1), 0.32f, At(n.eighth));
    for (int bar = 0; bar < score::Bars; ++bar) {
        const int first = bar * score::EighthsPerBar;
        for (const score::BassHit& h : score::BassFigure)
            AddWrapped(out,
                       voices::Bass(score::BassRoots[bar] + 12 * h.octave, EighthSeconds * 0.8),
                       0.42f, At(first + h.eighth));
        const Samples kick = voices::Kick();
        AddWrapped(out, kick, 0.55f, At(first));
        AddWrapped(out, kick, 0.55f, At(first + 4));
        for (int beat : {2, 6})
            AddWrapped(out, voices::Snare(0x5A00u + static_cast<std::uint32_t>(first + beat)),
                       0.22f, At(first + beat));
        for (int off = 1; off < score::EighthsPerBar; off += 2)
            AddWrapped(out, voices::Hat(0x4A70u + static_cast<std::uint32_t>(first + off)), 0.12f,
                       At(first + off));
    }
    ScaleToPeak(out, 0.5f);
    return out;
}

}  // namespace beetle::sound

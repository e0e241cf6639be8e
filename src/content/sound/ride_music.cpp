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
constexpr std::size_t RideEighth = 5000;
constexpr double RideEighthSeconds = static_cast<double>(RideEighth) / SampleRate;

std::size_t RideAt(int eighth) {
    return static_cast<std::size_t>(eighth) * RideEighth;
}

}  // namespace

Samples RideMusic() {
    Samples out(RideAt(ride_score::Eighths), 0.0f);
    for (const ride_score::Note& n : ride_score::Melody)
        AddWrapped(out, voices::Lead(n.midi, n.length * RideEighthSeconds - 0.1), 0.32f,
                   RideAt(n.eighth));
    for (int bar = 0; bar < ride_score::Bars; ++bar) {
        const int first = bar * ride_score::EighthsPerBar;
        for (const ride_score::BassHit& h : ride_score::BassFigure)
            AddWrapped(
                out,
                voices::Bass(ride_score::BassRoots[bar] + 12 * h.octave, RideEighthSeconds * 0.8),
                0.42f, RideAt(first + h.eighth));
        const Samples kick = voices::Kick();
        AddWrapped(out, kick, 0.55f, RideAt(first));
        AddWrapped(out, kick, 0.55f, RideAt(first + 4));
        for (int beat : {2, 6})
            AddWrapped(out, voices::Snare(0x5A00u + static_cast<std::uint32_t>(first + beat)),
                       0.22f, RideAt(first + beat));
        for (int off = 1; off < ride_score::EighthsPerBar; off += 2)
            AddWrapped(out, voices::Hat(0x4A70u + static_cast<std::uint32_t>(first + off)), 0.12f,
                       RideAt(first + off));
    }
    ScaleToPeak(out, 0.5f);
    return out;
}

}  // namespace beetle::sound

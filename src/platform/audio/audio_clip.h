// A sound as the game refers to it: a name, its length and its format, and the samples when
// they are decoded, as 16-bit PCM: what every output plays and half the memory of floats. A
// clip may be known by its name, length and format alone and make its samples the first time
// someone asks for them (a synthesised clip in a run nobody hears). A plain value shared by
// pointer; it never plays itself.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
    std::string name;
    float length = 0;  // seconds at pitch 1
    int sampleRate = 44100;
    int channels = 1;
    // Interleaved, full scale 32767; empty until decoded, or until Samples() makes them.
    mutable std::vector<std::int16_t> samples{};
    // Makes the samples of a clip that does not hold them yet; called once, by the first
    // Samples() that finds none, on the thread that owns the clip (the game's).
    mutable std::function<std::vector<std::int16_t>()> make{};

    // The samples, made now if they are not held yet. Every reader of a clip's sound goes
    // through this; `samples` alone says what is held.
    const std::vector<std::int16_t>& Samples() const;
    // Made or decoded already, so Samples() costs nothing.
    bool HoldsSamples() const { return !make; }
};

// The 16-bit value a sample in [-1, 1] becomes: clamped, scaled by 32767 and rounded; NaN is
// silence rather than a full-scale spike.
std::int16_t PcmSample(float sample);
std::vector<std::int16_t> PcmSamples(const std::vector<float>& samples);
// And back, for measuring a clip: 32767 is 1.
float SampleValue(std::int16_t pcm);

}  // namespace engine

// A sound as the game refers to it: a name, its length and its format, and the samples when
// they are decoded, as 16-bit PCM: what every output plays and half the memory of floats. A
// plain value shared by pointer; it never plays itself.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
    std::string name;
    float length = 0;  // seconds at pitch 1
    int sampleRate = 44100;
    int channels = 1;
    std::vector<std::int16_t> samples;  // interleaved, full scale 32767; empty until decoded
};

// The 16-bit value a sample in [-1, 1] becomes: clamped, scaled by 32767 and rounded; NaN is
// silence rather than a full-scale spike.
std::int16_t PcmSample(float sample);
std::vector<std::int16_t> PcmSamples(const std::vector<float>& samples);
// And back, for measuring a clip: 32767 is 1.
float SampleValue(std::int16_t pcm);

}  // namespace engine

// A sound as the game refers to it: a name, its length and its format, and the samples when
// they are decoded. A plain value shared by pointer; it never plays itself.
#pragma once

#include <string>
#include <vector>

namespace engine {

struct AudioClip {
    std::string name;
    float length = 0;  // seconds at pitch 1
    int sampleRate = 44100;
    int channels = 1;
    std::vector<float> samples;  // interleaved; empty until the sound is decoded
};

}  // namespace engine

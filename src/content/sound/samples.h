// The sample buffers the game's sounds are built in: mono floats at one rate for every clip,
// and the conversion of seconds to sample counts. It holds no sound of its own.
#pragma once

#include <cstddef>
#include <vector>

namespace beetle::sound {

// Low enough to keep the clips small, high enough for the chimes' top partials.
inline constexpr int SampleRate = 22050;
inline constexpr double Pi = 3.14159265358979323846;

using Samples = std::vector<float>;

inline std::size_t SampleCount(double seconds) {
    return seconds <= 0 ? 0 : static_cast<std::size_t>(seconds * SampleRate + 0.5);
}

inline double TimeOf(std::size_t index) {
    return static_cast<double>(index) / SampleRate;
}

}  // namespace beetle::sound

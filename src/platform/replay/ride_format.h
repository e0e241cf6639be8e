// The ride file's shared pieces, for its writer and reader: the magic, the frame tag's bits,
// the delta codes. docs/ride-recording.md describes the layout; this holds no logic of it.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine::ride_format {

inline constexpr std::string_view Magic = "BTLR";

// A frame tag is a varint: even, (n << 1) frames repeating the last frame's delta and input
// with nothing else; odd, (fields << 1) | 1 for one frame carrying these fields.
enum Field : std::uint32_t {
    DeltaMicros = 1u << 0,  // the delta, a whole number of microseconds: zig-zag change
    DeltaBits = 1u << 1,    // the delta's own 64 bits
    Touches = 1u << 2,
    MousePosition = 1u << 3,
    MouseFlags = 1u << 4,
    Keys = 1u << 5,
    Reachability = 1u << 6,
    Screen = 1u << 7,
    Focus = 1u << 8,
    Answers = 1u << 9,
    AllFields = (1u << 10) - 1,
};

// The microseconds a delta is exactly, when it is (what a window's clock hands, rounded by
// its host); none for others (a fixed step of 1/60), which keep their bits.
inline std::optional<std::uint32_t> WholeMicros(double delta) {
    if (!(delta >= 0) || delta > 4294.0) return std::nullopt;
    const double micros = std::round(delta * 1e6);
    if (static_cast<double>(static_cast<std::uint32_t>(micros)) / 1e6 != delta) return std::nullopt;
    return static_cast<std::uint32_t>(micros);
}

inline double FromMicros(std::uint32_t micros) {
    return static_cast<double>(micros) / 1e6;
}

// A real clock's seconds rounded to whole microseconds, as a window's host hands them on
// (so that its deltas are WholeMicros); what is out of their range stays as it is.
inline double ToMicros(double seconds) {
    if (!(seconds >= 0) || seconds > 4294.0) return seconds;
    return FromMicros(static_cast<std::uint32_t>(std::round(seconds * 1e6)));
}

}  // namespace engine::ride_format

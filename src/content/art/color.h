// Colour helpers for the art: hex literals, mixing and shading of straight-alpha colours.
// No colour spaces and no palette beyond the outline ink all the pictures share; each picture
// chooses its own colours.
#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/render/pixmap.h"

namespace beetle::art {

using engine::Rgba;

constexpr Rgba Hex(std::uint32_t rgb, std::uint8_t alpha = 255) {
    return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
            static_cast<std::uint8_t>(rgb), alpha};
}

inline Rgba Mix(Rgba a, Rgba b, float t) {
    auto m = [t](std::uint8_t x, std::uint8_t y) {
        return static_cast<std::uint8_t>(std::clamp(
            static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t + 0.5f,
            0.0f, 255.0f));
    };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

// Towards white for t > 0, towards black for t < 0; alpha kept.
inline Rgba Shade(Rgba c, float t) {
    const Rgba target = t > 0 ? Rgba{255, 255, 255, c.a} : Rgba{0, 0, 0, c.a};
    return Mix(c, target, std::abs(t));
}

// The dark violet every picture outlines with, and the white beside it.
inline constexpr Rgba kInk = Hex(0x2B2540);
inline constexpr Rgba kWhite = Hex(0xFFFFFF);

constexpr Rgba WithAlpha(Rgba c, std::uint8_t alpha) {
    return {c.r, c.g, c.b, alpha};
}

}  // namespace beetle::art

#include "platform/sdk/profile_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine::sdk {

namespace {

// FNV-1a: stable across runs and platforms, unlike std::hash.
std::uint32_t Fingerprint(std::string_view text) {
    std::uint32_t h = 2166136261u;
    for (const char c : text) {
        h ^= static_cast<std::uint8_t>(c);
        h *= 16777619u;
    }
    return h;
}

Rgba Hue(std::uint32_t bits, std::uint8_t light) {
    const auto channel = [&](int shift) {
        return static_cast<std::uint8_t>(light / 2 + ((bits >> shift) & 0xff) % (256 - light / 2));
    };
    return {channel(0), channel(8), channel(16), 255};
}

// 0..1 coverage of a disc at a pixel, with a one-pixel soft edge.
float Disc(float x, float y, float cx, float cy, float r) {
    const float d = std::hypot(x - cx, y - cy);
    return std::clamp(r - d + 0.5f, 0.0f, 1.0f);
}

}  // namespace

Pixmap ProfilePicture(std::string_view playerId, int size) {
    const int n = std::max(size, 8);
    const std::uint32_t bits = Fingerprint(playerId);
    const Rgba background = Hue(bits, 96);
    const Rgba figure = Hue((bits >> 7) ^ 0x5a5a5au, 200);
    Pixmap picture(n, n);
    const float c = n / 2.0f;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            picture.Blend(x, y, background, Disc(px, py, c, c, c));
            // Head, then shoulders as the top of a larger disc, both inside the background.
            const float inside = Disc(px, py, c, c, c - 1);
            const float head = Disc(px, py, c, n * 0.38f, n * 0.17f);
            const float shoulders = py > n * 0.62f ? Disc(px, py, c, n * 1.02f, n * 0.4f) : 0;
            picture.Blend(x, y, figure, std::max(head, shoulders) * inside);
        }
    return picture;
}

}  // namespace engine::sdk

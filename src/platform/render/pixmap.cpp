/*
 * Blends straight-alpha colours and gives a pixmap pixel access that checks its bounds: reading
 * outside yields a default pixel, and writing there does nothing.
 */
#include "platform/render/pixmap.h"

#include <algorithm>

namespace engine {

Rgba BlendOver(Rgba dst, Rgba src, float coverage) {
    const float sa = static_cast<float>(src.a) * std::clamp(coverage, 0.0f, 1.0f) / 255.0f;
    if (sa <= 0) return dst;
    if (sa >= 1) return src;
    // A clear backdrop lends no colour, so the source's goes in unmixed.
    if (dst.a == 0) return {src.r, src.g, src.b, static_cast<std::uint8_t>(sa * 255.0f + 0.5f)};
    if (dst.a == 255) {  // the common case over an opaque backdrop: no division
        const float k = 1 - sa;
        auto over = [&](std::uint8_t s, std::uint8_t d) {
            return static_cast<std::uint8_t>(static_cast<float>(s) * sa +
                                             static_cast<float>(d) * k + 0.5f);
        };
        return {over(src.r, dst.r), over(src.g, dst.g), over(src.b, dst.b), 255};
    }
    const float da = static_cast<float>(dst.a) / 255.0f;
    // Two layers of alpha 128 give oa of about 0.75, stored as 192; the source then weighs about
    // two thirds and the backdrop one third.
    const float oa = sa + da * (1 - sa);
    // Straight alpha: each colour is weighted by how much of it shows.
    const float ws = sa / oa, wd = da * (1 - sa) / oa;
    auto mix = [&](std::uint8_t s, std::uint8_t d) {
        return static_cast<std::uint8_t>(std::clamp(
            static_cast<float>(s) * ws + static_cast<float>(d) * wd + 0.5f, 0.0f, 255.0f));
    };
    return {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b),
            static_cast<std::uint8_t>(std::clamp(oa * 255.0f + 0.5f, 0.0f, 255.0f))};
}

// Negative sides become 0 before they are multiplied, as casting one to size_t would ask for a
// huge buffer.
Pixmap::Pixmap(int width, int height, Rgba fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill) {}

Rgba Pixmap::At(int x, int y) const {
    if (!Contains(x, y)) return {};
    return Row(y)[x];
}

void Pixmap::Set(int x, int y, Rgba c) {
    if (Contains(x, y)) Row(y)[x] = c;
}

// Reads the pixel and writes it back, so blending the same spot twice builds up coverage.
void Pixmap::Blend(int x, int y, Rgba c, float coverage) {
    if (Contains(x, y)) Row(y)[x] = BlendOver(Row(y)[x], c, coverage);
}

void Pixmap::Fill(Rgba c) {
    std::fill(pixels_.begin(), pixels_.end(), c);
}

}  // namespace engine

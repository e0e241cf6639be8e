/*
 * Averages in whole numbers into a new pixmap and leaves the source alone, so each result can be
 * the source of the next level.
 */
#include "platform/render/mipmap.h"

#include <algorithm>

namespace engine {

Pixmap HalfSize(const Pixmap& level) {
    // An odd side loses its last row or column: 5x3 becomes 2x1, and column 4 and row 2 are never
    // read.
    const int w = std::max(1, level.width() / 2), h = std::max(1, level.height() / 2);
    Pixmap out(w, h);
    // A side of 1 has no pair to average with: the same source pixel is read twice.
    const int dx = level.width() > 1 ? 1 : 0, dy = level.height() > 1 ? 1 : 0;
    for (int y = 0; y < h; ++y) {
        const Rgba* top = level.Row(2 * y * dy);
        const Rgba* bottom = level.Row(2 * y * dy + dy);
        Rgba* row = out.Row(y);
        for (int x = 0; x < w; ++x) {
            const int x0 = 2 * x * dx, x1 = x0 + dx;
            const Rgba q[4] = {top[x0], top[x1], bottom[x0], bottom[x1]};
            unsigned alpha = 0, r = 0, g = 0, b = 0;
            for (const Rgba& p : q) {
                alpha += p.a;
                r += unsigned(p.r) * p.a;
                g += unsigned(p.g) * p.a;
                b += unsigned(p.b) * p.a;
            }
            if (alpha == 0) {
                row[x] = {};
                continue;
            }
            // Adding half the divisor rounds to nearest. One opaque pixel with red 200 beside
            // three clear ones gives (51000 + 127) / 255 = 200 and alpha (255 + 2) / 4 = 64.
            row[x] = {std::uint8_t((r + alpha / 2) / alpha), std::uint8_t((g + alpha / 2) / alpha),
                      std::uint8_t((b + alpha / 2) / alpha), std::uint8_t((alpha + 2) / 4)};
        }
    }
    return out;
}

}  // namespace engine

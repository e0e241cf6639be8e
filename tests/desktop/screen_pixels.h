// What the window tests share: whether there is a display to open a window on, and counts of
// the pixels in a box of a read-back frame (screen pixels, y up from the bottom) that look a
// certain way, and how many pixels two frames differ in.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/core/math.h"
#include "platform/render/pixmap.h"

namespace desktop_testing {

inline bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

template <typename Pred>
int Count(const engine::Pixmap& p, engine::Rect box, Pred keep) {
    int n = 0;
    for (int y = static_cast<int>(box.y); y < static_cast<int>(box.y + box.height); ++y)
        for (int x = static_cast<int>(box.x); x < static_cast<int>(box.x + box.width); ++x)
            if (p.Contains(x, p.height() - 1 - y) && keep(p.At(x, p.height() - 1 - y))) ++n;
    return n;
}

// The share of the box's pixels on the frame for which `keep` holds (0 for none on it).
template <typename Pred>
float Share(const engine::Pixmap& p, engine::Rect box, Pred keep) {
    int all = 0;
    for (int y = static_cast<int>(box.y); y < static_cast<int>(box.y + box.height); ++y)
        for (int x = static_cast<int>(box.x); x < static_cast<int>(box.x + box.width); ++x)
            if (p.Contains(x, p.height() - 1 - y)) ++all;
    return all ? static_cast<float>(Count(p, box, keep)) / static_cast<float>(all) : 0;
}

// Near white, as the game's lettering and cards are.
inline bool White(engine::Rgba c) {
    return c.r > 225 && c.g > 225 && c.b > 225;
}

// How far a pixel is from grey: the world's colours against a dimmed or washed-out frame.
inline int Saturation(engine::Rgba c) {
    return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
}

inline int Area(engine::Rect r) {
    return static_cast<int>(r.width * r.height);
}

// Pixels in which a channel differs by more than `tolerance` steps (every pixel and one more
// when the sizes differ). A driver's two paths may round by one step; a wrong picture differs
// by far more.
inline int DifferentPixels(const engine::Pixmap& a, const engine::Pixmap& b, int tolerance = 0) {
    if (a.width() != b.width() || a.height() != b.height()) return a.width() * a.height() + 1;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const engine::Rgba p = a.At(x, y), q = b.At(x, y);
            if (std::abs(p.r - q.r) > tolerance || std::abs(p.g - q.g) > tolerance ||
                std::abs(p.b - q.b) > tolerance || std::abs(p.a - q.a) > tolerance)
                ++n;
        }
    return n;
}

}  // namespace desktop_testing

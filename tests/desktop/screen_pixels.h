// What the window tests share: whether there is a display to open a window on, and counts of
// the pixels in a box of a read-back frame (screen pixels, y up from the bottom) that look a
// certain way.
#pragma once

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

inline int Area(engine::Rect r) {
    return static_cast<int>(r.width * r.height);
}

}  // namespace desktop_testing

// A named image region as UI and world graphics refer to it: its size in pixels, its pivot and,
// when it has been drawn, its pixels. A plain value shared as shared_ptr<const Sprite>; it loads
// nothing and uploads nothing.
#pragma once

#include <memory>
#include <string>

#include "platform/core/math.h"
#include "platform/render/pixmap.h"

namespace engine {

struct Sprite {
    std::string name;
    Vec2 size;               // pixels, as the scene sizes it in the world
    Vec2 pivot{0.5f, 0.5f};  // fraction of the size
    // The picture; it may be smaller than `size` (big backdrops are drawn coarser) and is
    // stretched over it. Null for a sprite without pixels.
    std::shared_ptr<const Pixmap> pixels{};
};

}  // namespace engine

// A named image region as UI and world graphics refer to it: its size in pixels, its pivot and
// its pixels, drawn the first time something asks for them (a headless run never does). Shared
// as shared_ptr<const Sprite>; it loads nothing and uploads nothing.
#pragma once

#include <functional>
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
    // stretched over it. Null for a sprite without pixels, or one not drawn yet: use Pixels().
    mutable std::shared_ptr<const Pixmap> pixels{};
    // Draws the picture; called once, by the first Pixels() that finds none.
    std::function<std::shared_ptr<const Pixmap>()> paint{};

    const std::shared_ptr<const Pixmap>& Pixels() const {
        if (!pixels && paint && !painted_) {
            painted_ = true;  // a picture that draws nothing is not drawn again
            pixels = paint();
        }
        return pixels;
    }

    // Only Pixels() writes the drawing back; a sprite is otherwise a value that does not change.
    mutable bool painted_ = false;
};

}  // namespace engine

// A named image region as UI and world graphics refer to it: its size in pixels, its pivot and
// its pixels, drawn the first time something asks for them (a headless run never does). Shared
// as shared_ptr<const Sprite>; it loads nothing and uploads nothing.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/math.h"
#include "platform/render/pixmap.h"
#include "platform/render/texture.h"

namespace engine {

// The edges of a sprite that a sliced image keeps at their size, in the sprite's size units.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
};

struct Sprite {
    std::string name;
    Vec2 size;               // pixels, as the scene sizes it in the world
    Vec2 pivot{0.5f, 0.5f};  // fraction of the size
    SpriteBorder border{};   // for a sliced image; none by default
    // The picture; it may be smaller than `size` (big backdrops are drawn coarser) and is
    // stretched over it. Null for a sprite without pixels, or one not drawn yet: use Pixels().
    mutable std::shared_ptr<const Pixmap> pixels{};
    // Draws the picture at a fraction of its full size (Pixels() asks for all of it); called
    // once by the first Pixels() that finds none. A device may also call it (on a worker
    // thread) when it uploads the sprite's texture, at the size it shows it, so it must be
    // pure.
    std::function<std::shared_ptr<const Pixmap>(float density)> paint{};
    // Sprites with the same non-empty key draw the same picture, so a device uploads it once
    // for all of them (the art's sprites: the picture's name and size).
    std::string textureKey{};

    const std::shared_ptr<const Pixmap>& Pixels() const {
        if (!pixels && paint && !painted_) {
            painted_ = true;  // a picture that draws nothing is not drawn again
            pixels = paint(1);
        }
        return pixels;
    }

    // What a device draws: the pixels if they are in memory already, else painted when the
    // device uploads them, at the size it shows them, and then kept on the GPU only. The same
    // texture on every call.
    const std::shared_ptr<const Texture>& texture() const {
        if (!texture_) {
            if (pixels || !paint)
                texture_ = std::make_shared<const Texture>([pixels = pixels] { return pixels; },
                                                           textureKey);
            else
                texture_ = std::make_shared<const Texture>(Texture::MakeAt(paint), textureKey);
        }
        return texture_;
    }

    // Only Pixels() and texture() write back; a sprite is otherwise a value that does not
    // change.
    mutable bool painted_ = false;
    mutable std::shared_ptr<const Texture> texture_{};
};

}  // namespace engine

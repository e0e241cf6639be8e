// A named image region as UI and world graphics refer to it: its size in pixels and its pivot.
// A plain value shared as shared_ptr<const Sprite>; it holds no pixels yet and loads nothing.
#pragma once

#include <string>

#include "platform/core/math.h"

namespace engine {

struct Sprite {
    std::string name;
    Vec2 size;               // pixels
    Vec2 pivot{0.5f, 0.5f};  // fraction of the size
};

}  // namespace engine

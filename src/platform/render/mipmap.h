// The next smaller level of a texture's mipmap chain: each pixel the average of the 2x2 block
// under it, colour weighted by alpha so clear pixels lend no colour. Made on the CPU, because a
// software GPU builds its own with shaders it must first compile. It knows no GL.
#pragma once

#include "platform/render/pixmap.h"

namespace engine {

// Half the width and height, rounded down but at least 1; a side of 1 stays 1.
Pixmap HalfSize(const Pixmap& level);

}  // namespace engine

// Reads the PNGs the game's server hands out (players' pictures): 8-bit RGBA or RGB, not
// interlaced, with any deflate its writer may use. Every length and code is checked before it
// is believed, so hostile bytes give none, never a crash; other kinds of PNG give none too.
#pragma once

#include <optional>
#include <string_view>

#include "platform/render/pixmap.h"

namespace engine {

// At most 4096 by 4096 pixels.
std::optional<Pixmap> DecodePng(std::string_view bytes);

}  // namespace engine

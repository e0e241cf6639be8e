// A material's pictures as textures for the scene draw: one texture per picture, kept while
// the picture lives, so the device uploads each once. Shared by the window backends.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "platform/render/pixmap.h"
#include "platform/render/texture.h"

namespace engine {

using MaterialPictures = std::function<std::shared_ptr<const Pixmap>(std::string_view)>;
using MaterialTextureLookup = std::function<std::shared_ptr<const Texture>(std::string_view)>;

// Empty when `pictures` is.
MaterialTextureLookup MaterialTexturesOf(MaterialPictures pictures);

}  // namespace engine

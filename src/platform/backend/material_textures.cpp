/*
 * Wraps a picture lookup in one that caches a texture per pixmap address, shared by copies of the
 * returned function.
 */
#include "platform/backend/material_textures.h"

#include <map>

namespace engine {

MaterialTextureLookup MaterialTexturesOf(MaterialPictures pictures) {
    if (!pictures) return {};
    struct Known {
        std::weak_ptr<const Pixmap> pixels;
        std::shared_ptr<const Texture> texture;
    };
    auto known = std::make_shared<std::map<const Pixmap*, Known>>();
    return [pictures = std::move(pictures), known](std::string_view name) {
        std::shared_ptr<const Pixmap> pixels = pictures(name);
        if (!pixels) return std::shared_ptr<const Texture>{};
        Known& k = (*known)[pixels.get()];
        // A new pixmap can reuse a dead one's address, so an expired entry is rebuilt rather than
        // giving the old picture's texture.
        if (k.pixels.expired() || !k.texture) k = {pixels, Texture::Of(pixels)};
        return k.texture;
    };
}

}  // namespace engine

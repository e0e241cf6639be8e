/*
 * Makes a picture's pixels on demand from whichever maker it was given.
 */
#include "platform/render/texture.h"

namespace engine {

Texture::Texture(Make make, std::string key) : make_(std::move(make)), key_(std::move(key)) {}

Texture::Texture(MakeAt make, std::string key) : makeAt_(std::move(make)), key_(std::move(key)) {}

std::shared_ptr<const Texture> Texture::Of(std::shared_ptr<const Pixmap> pixels) {
    // The lambda shares ownership of the pixels, so every call returns the same ones.
    return std::make_shared<const Texture>([pixels = std::move(pixels)] { return pixels; });
}

std::shared_ptr<const Pixmap> Texture::MakePixels(float density) const {
    if (makeAt_) return makeAt_(density);
    return make_ ? make_() : nullptr;
}

}  // namespace engine

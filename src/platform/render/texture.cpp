#include "platform/render/texture.h"

namespace engine {

Texture::Texture(Make make, std::string key) : make_(std::move(make)), key_(std::move(key)) {}

std::shared_ptr<const Texture> Texture::Of(std::shared_ptr<const Pixmap> pixels) {
    return std::make_shared<const Texture>([pixels = std::move(pixels)] { return pixels; });
}

std::shared_ptr<const Pixmap> Texture::MakePixels() const {
    return make_ ? make_() : nullptr;
}

}  // namespace engine

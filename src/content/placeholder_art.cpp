#include "content/placeholder_art.h"

#include "content/art/art_book.h"

namespace beetle {

std::shared_ptr<const engine::Sprite> PlaceholderSprite(std::string name, float width, float height,
                                                        engine::Vec2 pivot) {
    std::shared_ptr<const engine::Pixmap> pixels;
    if (auto drawn = art::DrawPicture(name, {width, height}))
        pixels = std::make_shared<const engine::Pixmap>(std::move(*drawn));
    return std::make_shared<engine::Sprite>(
        engine::Sprite{std::move(name), {width, height}, pivot, std::move(pixels)});
}

}  // namespace beetle

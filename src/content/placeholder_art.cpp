#include "content/placeholder_art.h"

#include <string>

#include "content/art/art_book.h"

namespace beetle {

std::shared_ptr<const engine::Sprite> PlaceholderSprite(std::string name, float width, float height,
                                                        engine::Vec2 pivot) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = name;
    sprite->size = {width, height};
    sprite->pivot = pivot;
    // The picture depends on its name and size alone: sprites asking for the same one (a
    // template's and the spawner's list) share one upload.
    sprite->textureKey = name + "@" + std::to_string(width) + "x" + std::to_string(height);
    // Drawn when first shown: a headless ride never pays for pictures it does not show.
    sprite->paint = [name, width, height](float density) -> std::shared_ptr<const engine::Pixmap> {
        auto drawn = art::DrawPicture(name, {width, height}, density);
        if (!drawn) return nullptr;
        return std::make_shared<const engine::Pixmap>(std::move(*drawn));
    };
    return sprite;
}

}  // namespace beetle

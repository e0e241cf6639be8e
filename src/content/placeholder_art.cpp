#include "content/placeholder_art.h"

namespace beetle {

std::shared_ptr<const engine::Sprite> PlaceholderSprite(std::string name, float width, float height,
                                                        engine::Vec2 pivot) {
    return std::make_shared<engine::Sprite>(
        engine::Sprite{std::move(name), {width, height}, pivot});
}

}  // namespace beetle

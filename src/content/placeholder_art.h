// Stand-in pictures by name and size, until the project's own art is drawn. They carry no
// pixels; the renderer shows them as tinted boxes.
#pragma once

#include <memory>
#include <string>

#include "platform/render/sprite.h"

namespace beetle {

std::shared_ptr<const engine::Sprite> PlaceholderSprite(std::string name, float width, float height,
                                                        engine::Vec2 pivot = {0.5f, 0.5f});

}  // namespace beetle

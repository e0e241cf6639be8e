// The game's pictures as sprites, by name and size: each one drawn in code when asked for,
// its pixels shared by the sprite. A name without a picture gives a sprite without pixels.
#pragma once

#include <memory>
#include <string>

#include "platform/render/sprite.h"

namespace beetle {

std::shared_ptr<const engine::Sprite> PlaceholderSprite(std::string name, float width, float height,
                                                        engine::Vec2 pivot = {0.5f, 0.5f});

}  // namespace beetle

// A sprite drawn in the world, facing the camera's plane, with horizontal and vertical flip
// and a tint. The material (often one shared tinted material) multiplies the colour.
#pragma once

#include <memory>

#include "platform/render/renderer.h"
#include "platform/render/sprite.h"

namespace engine {

// World units per sprite pixel divisor: a 100-pixel sprite is one unit wide at scale 1.
inline constexpr float SpritePixelsPerUnit = 100.0f;

class SpriteRenderer : public Renderer {
  public:
    std::shared_ptr<const Sprite> sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;

    Aabb bounds() const override;
};

}  // namespace engine

// A sprite drawn in the world, facing the camera's plane, with horizontal and vertical flip,
// a tint and copies of itself beside it. The material (often one shared tinted material) multiplies
// the colour.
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
    // Drawn again this many times beside itself, a picture's width apart, to its left and to
    // its right (a backdrop's outer tile, reaching past a landscape window's edges). Only the
    // drawing sees the copies: its bounds are its own.
    int copiesLeft = 0;
    int copiesRight = 0;

    Aabb bounds() const override;
};

}  // namespace engine

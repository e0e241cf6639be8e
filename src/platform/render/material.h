// A material: the colour (with alpha), the texture and its offset and tiling that a renderer
// draws with. Renderers share one through shared_ptr, so one colour write tints every sharer.
// Holds no GPU state; the GLES2 device reads these values when it draws.
#pragma once

#include <memory>
#include <string>

#include "platform/core/math.h"
#include "platform/core/object.h"

namespace engine {

class Material : public Object {
  public:
    explicit Material(std::string name_ = "Material") : name(std::move(name_)) {}
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    std::string name;
    Color color = Color::White();
    std::string texture;  // the texture's name; empty for plain colour
    Vec2 mainTextureOffset{0, 0};
    Vec2 mainTextureScale{1, 1};  // tiling: how often the texture repeats across the surface
};

}  // namespace engine

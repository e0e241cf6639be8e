// What a filled shape is coloured with: one colour, or a two-colour linear or radial gradient,
// in the picture's own units. It does not blend; the painter does.
#pragma once

#include "content/art/color.h"
#include "platform/core/math.h"

namespace beetle::art {

struct Paint {
    enum class Kind { Solid, Linear, Radial };
    Kind kind = Kind::Solid;
    Rgba from{}, to{};
    engine::Vec2 start{}, end{};  // linear: from start to end; radial: centre and a rim point
    static Paint Solid(Rgba c) { return {Kind::Solid, c, c, {}, {}}; }
    static Paint Linear(engine::Vec2 a, Rgba ca, engine::Vec2 b, Rgba cb) {
        return {Kind::Linear, ca, cb, a, b};
    }
    static Paint Radial(engine::Vec2 centre, float radius, Rgba inner, Rgba outer) {
        return {Kind::Radial, inner, outer, centre, centre + engine::Vec2{radius, 0}};
    }
    // Top to bottom over [y0, y1]: the most common gradient in the art.
    static Paint Vertical(float y0, Rgba top, float y1, Rgba bottom) {
        return Linear({0, y0}, top, {0, y1}, bottom);
    }
};

}  // namespace beetle::art

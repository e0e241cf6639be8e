// Outlines to fill: closed contours of points in a picture's own units. Curves are flattened
// into short segments here; the painter fills them with the non-zero rule. No strokes.
#pragma once

#include <vector>

#include "platform/core/math.h"

namespace beetle::art {

using engine::Vec2;

class Path {
  public:
    Path& MoveTo(Vec2 p);
    Path& LineTo(Vec2 p);
    // Quadratic curve from the current point through control `c` to `p`.
    Path& QuadTo(Vec2 c, Vec2 p);
    Path& Close();

    // Shapes added as closed contours, all turning the same way so that they unite.
    Path& Polygon(const std::vector<Vec2>& points);
    Path& Rect(float x, float y, float w, float h);
    Path& RoundRect(float x, float y, float w, float h, float radius);
    Path& Ellipse(Vec2 centre, float rx, float ry, float rotation = 0);
    Path& Circle(Vec2 centre, float r) { return Ellipse(centre, r, r); }
    // A star of `points` tips, the first pointing at `rotation` radians from straight up.
    Path& Star(Vec2 centre, float outer, float inner, int points, float rotation = 0);
    // A thick segment with round ends.
    Path& Line(Vec2 a, Vec2 b, float width);

    const std::vector<std::vector<Vec2>>& contours() const { return contours_; }

  private:
    std::vector<Vec2>& Current();
    // Reverses the last contour if it turns against the others (y grows downwards).
    void Orient();
    std::vector<std::vector<Vec2>> contours_;
    bool open_ = false;
};

}  // namespace beetle::art

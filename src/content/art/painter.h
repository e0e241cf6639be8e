// Fills paths into a Pixmap with anti-aliasing: exact coverage across each row, four
// sub-rows down it, non-zero winding, source-over blending. Pictures are drawn in their own
// units and the painter scales them to the pixmap. It keeps no pictures.
#pragma once

#include <vector>

#include "content/art/paint.h"
#include "content/art/path.h"
#include "platform/render/pixmap.h"

namespace beetle::art {

class Painter {
  public:
    // `units` is the size of the picture in its own units; it maps onto the whole pixmap.
    Painter(engine::Pixmap& target, engine::Vec2 units);
    explicit Painter(engine::Pixmap& target);

    void Fill(const Path& path, const Paint& paint);
    void Fill(const Path& path, Rgba colour) { Fill(path, Paint::Solid(colour)); }

    // Shortcuts for one shape.
    void Ellipse(Vec2 c, float rx, float ry, const Paint& paint) {
        Fill(Path().Ellipse(c, rx, ry), paint);
    }
    void Circle(Vec2 c, float r, const Paint& paint) { Fill(Path().Circle(c, r), paint); }
    void RoundRect(float x, float y, float w, float h, float r, const Paint& paint) {
        Fill(Path().RoundRect(x, y, w, h, r), paint);
    }
    void Rect(float x, float y, float w, float h, const Paint& paint) {
        Fill(Path().Rect(x, y, w, h), paint);
    }
    void Polygon(const std::vector<Vec2>& pts, const Paint& paint) {
        Fill(Path().Polygon(pts), paint);
    }
    void Line(Vec2 a, Vec2 b, float width, const Paint& paint) {
        Fill(Path().Line(a, b, width), paint);
    }

    engine::Vec2 units() const { return units_; }
    engine::Pixmap& target() { return target_; }

  private:
    struct Edge {
        float x0, y0, x1, y1;  // y0 < y1, in pixels
        float dxdy;
        int dir;
    };
    Vec2 ToPixels(Vec2 p) const { return {p.x * scale_.x, p.y * scale_.y}; }
    Rgba ColourAt(const Paint& paint, float px, float py) const;

    engine::Pixmap& target_;
    Vec2 units_;
    Vec2 scale_;
    // Scratch kept between fills so drawing a set of pictures allocates little.
    std::vector<Edge> edges_;
    std::vector<const Edge*> active_;
    std::vector<std::pair<float, int>> crossings_;
    std::vector<float> cover_;
    std::vector<float> run_;
};

}  // namespace beetle::art

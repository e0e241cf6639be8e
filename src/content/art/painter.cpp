/*
 * Turns paths into anti-aliased pixels. Fill scales each contour to pixels, cuts it into edges and
 * sweeps down the rows, adding up how much of each pixel lies inside; that cover and the paint's
 * colour decide what is written over the existing pixel. ColourAt goes the other way, from pixels
 * back to picture units, because gradients are given in those. The working buffers are members
 * reused between calls, so two fills must not run on one painter at once, and cover_ and run_ have
 * to be all zero again after each row.
 */
#include "content/art/painter.h"

#include <algorithm>
#include <cmath>

namespace beetle::art {
namespace {

// Cover is exact across a row but sampled in quarters down it: a flat edge halfway through a pixel
// meets two of the four samples and gives 0.5. More sub-rows would smooth near-level edges and
// cost time in proportion.
constexpr int kSubRows = 4;

}  // namespace

// Each axis has its own scale, so units of another shape than the target stretch the picture.
// Units of zero or less fall back to a scale of 1.
Painter::Painter(engine::Pixmap& target, Vec2 units)
    : target_(target),
      units_(units),
      scale_{units.x > 0 ? static_cast<float>(target.width()) / units.x : 1,
             units.y > 0 ? static_cast<float>(target.height()) / units.y : 1},
      cover_(static_cast<std::size_t>(target.width()) + 2, 0.0f),
      run_(static_cast<std::size_t>(target.width()) + 2, 0.0f) {}

Painter::Painter(engine::Pixmap& target)
    : Painter(target, {static_cast<float>(target.width()), static_cast<float>(target.height())}) {}

Rgba Painter::ColourAt(const Paint& paint, float px, float py) const {
    if (paint.kind == Paint::Kind::Solid) return paint.from;
    const Vec2 p{px / scale_.x, py / scale_.y};  // back into the picture's units
    float t = 0;
    if (paint.kind == Paint::Kind::Linear) {
        const Vec2 d = paint.end - paint.start;
        const float len2 = d.x * d.x + d.y * d.y;
        // Projects the point on the gradient's line: 0 at start, 1 at end. From y 8 to 154, y 81
        // gives 73 / 146 = 0.5. If start and end coincide, t stays 0 and the first colour is used.
        t = len2 > 0 ? ((p.x - paint.start.x) * d.x + (p.y - paint.start.y) * d.y) / len2 : 0;
    } else {
        const float r = (paint.end - paint.start).Length();
        t = r > 0 ? (p - paint.start).Length() / r : 0;
    }
    return Mix(paint.from, paint.to, std::clamp(t, 0.0f, 1.0f));
}

void Painter::Fill(const Path& path, const Paint& paint) {
    const int w = target_.width(), h = target_.height();
    if (w == 0 || h == 0) return;
    edges_.clear();
    float top = static_cast<float>(h), bottom = 0;
    for (const auto& contour : path.contours()) {
        for (std::size_t i = 0; i < contour.size(); ++i) {
            const Vec2 a = ToPixels(contour[i]), b = ToPixels(contour[(i + 1) % contour.size()]);
            if (a.y == b.y) continue;  // flat edges cross no sub-row
            // Stored top to bottom, with the original direction kept as 1 for down and -1 for up,
            // for the winding count.
            Edge e = a.y < b.y ? Edge{a.x, a.y, b.x, b.y, 0, 1} : Edge{b.x, b.y, a.x, a.y, 0, -1};
            e.dxdy = (e.x1 - e.x0) / (e.y1 - e.y0);
            edges_.push_back(e);
            top = std::min(top, e.y0);
            bottom = std::max(bottom, e.y1);
        }
    }
    if (edges_.empty()) return;
    // Sorted by top so that next only moves forward. The active list points into edges_, which
    // must not change from here on.
    std::sort(edges_.begin(), edges_.end(),
              [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });

    const int rowBegin = std::max(0, static_cast<int>(std::floor(top)));
    const int rowEnd = std::min(h, static_cast<int>(std::ceil(bottom)));
    std::size_t next = 0;
    active_.clear();
    const float fw = static_cast<float>(w);
    const bool solid = paint.kind == Paint::Kind::Solid;
    // A gradient straight down (most of the art's) has one colour a row: worked out once.
    const bool rowColour = paint.kind == Paint::Kind::Linear && paint.end.x == paint.start.x;
    for (int y = rowBegin; y < rowEnd; ++y) {
        int minX = w, maxX = -1;
        for (int s = 0; s < kSubRows; ++s) {
            const float sy = static_cast<float>(y) + (static_cast<float>(s) + 0.5f) / kSubRows;
            while (next < edges_.size() && edges_[next].y0 <= sy)
                active_.push_back(&edges_[next++]);
            // An edge counts from y0 up to but not including y1, so a corner shared by two edges
            // is not crossed twice.
            active_.erase(std::remove_if(active_.begin(), active_.end(),
                                         [sy](const Edge* e) { return e->y1 <= sy; }),
                          active_.end());
            crossings_.clear();
            for (const Edge* e : active_)
                if (e->y0 <= sy) crossings_.emplace_back(e->x0 + (sy - e->y0) * e->dxdy, e->dir);
            std::sort(crossings_.begin(), crossings_.end());
            int winding = 0;
            for (std::size_t i = 0; i + 1 < crossings_.size(); ++i) {
                // Overlapping shapes wound alike count 1, 2, 1, 0 and fill as one; opposite
                // windings cancel and leave a hole.
                winding += crossings_[i].second;
                if (winding == 0) continue;
                // Inside from this crossing to the next: exact horizontal coverage.
                const float xa = std::clamp(crossings_[i].first, 0.0f, fw);
                const float xb = std::clamp(crossings_[i + 1].first, 0.0f, fw);
                if (xb <= xa) continue;
                // A span from 2.25 to 5.5 adds 0.75 to pixel 2 and 0.5 to pixel 5, while run_
                // steps up at 3 and down at 5 to fill 3 and 4, all times k.
                const int ia = static_cast<int>(xa), ib = std::min(static_cast<int>(xb), w - 1);
                constexpr float k = 1.0f / kSubRows;
                if (ia == ib) {
                    cover_[static_cast<std::size_t>(ia)] += (xb - xa) * k;
                } else {
                    cover_[static_cast<std::size_t>(ia)] += (static_cast<float>(ia + 1) - xa) * k;
                    // Whole pixels between the ends go in as a running step, summed once below.
                    run_[static_cast<std::size_t>(ia + 1)] += k;
                    run_[static_cast<std::size_t>(ib)] -= k;
                    cover_[static_cast<std::size_t>(ib)] += (xb - static_cast<float>(ib)) * k;
                }
                minX = std::min(minX, ia);
                maxX = std::max(maxX, ib);
            }
        }
        engine::Rgba* row = target_.Row(y);
        const float py = static_cast<float>(y) + 0.5f;
        const Rgba across = rowColour && minX <= maxX ? ColourAt(paint, 0.5f, py) : paint.from;
        float step = 0;
        // All of the row's entries lie between minX and maxX, so clearing them here leaves both
        // buffers ready for the next row.
        for (int x = minX; x <= maxX; ++x) {
            step += run_[static_cast<std::size_t>(x)];
            run_[static_cast<std::size_t>(x)] = 0;
            float& c = cover_[static_cast<std::size_t>(x)];
            c += step;
            if (c > 0.002f) {
                const Rgba colour =
                    solid || rowColour ? across : ColourAt(paint, static_cast<float>(x) + 0.5f, py);
                row[x] = c >= 0.999f && colour.a == 255
                             ? colour
                             : engine::BlendOver(row[x], colour, std::min(c, 1.0f));
            }
            c = 0;
        }
    }
}

}  // namespace beetle::art

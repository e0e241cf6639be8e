/*
 * Builds outlines as lists of points, one list per contour, with curves already broken into short
 * straight segments. Two kinds of call share `contours_`: the pen calls (MoveTo, LineTo, QuadTo)
 * extend the contour that `open_` marks as current, while the shape calls append a finished
 * contour and pass it to Orient, which also clears `open_`. Shapes therefore wind one way and
 * their overlaps unite, but pen contours keep the direction they were given, so one traced the
 * other way can cut a hole.
 */
#include "content/art/path.h"

#include <algorithm>
#include <cmath>

namespace beetle::art {
namespace {

// Square-root growth: radius 4 gives 16 segments, 100 gives 80, and 400 or more stays at 160.
int SegmentsFor(float radius) {
    return std::clamp(static_cast<int>(8 * std::sqrt(std::max(radius, 0.0f))), 16, 160);
}

// Shoelace sum over the closed loop; clockwise on screen is positive because y grows downwards.
float SignedArea(const std::vector<Vec2>& c) {
    float a = 0;
    for (std::size_t i = 0; i < c.size(); ++i) {
        const Vec2 p = c[i], q = c[(i + 1) % c.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return a / 2;
}

}  // namespace

std::vector<Vec2>& Path::Current() {
    if (!open_ || contours_.empty()) {
        contours_.emplace_back();
        open_ = true;
    }
    return contours_.back();
}

Path& Path::MoveTo(Vec2 p) {
    open_ = false;
    Current().push_back(p);
    return *this;
}

Path& Path::LineTo(Vec2 p) {
    Current().push_back(p);
    return *this;
}

Path& Path::QuadTo(Vec2 c, Vec2 p) {
    auto& pts = Current();
    // Copied, not referenced: the push_back calls below may move the points. An empty contour
    // starts from the control point.
    const Vec2 a = pts.empty() ? c : pts.back();
    const float span = (c - a).Length() + (p - c).Length();
    const int n = std::clamp(static_cast<int>(span / 4), 4, 48);
    for (int i = 1; i <= n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n);
        const float u = 1 - t;
        pts.push_back(a * (u * u) + c * (2 * u * t) + p * (t * t));
    }
    return *this;
}

Path& Path::Close() {
    open_ = false;
    return *this;
}

void Path::Orient() {
    if (!contours_.empty() && SignedArea(contours_.back()) < 0)
        std::reverse(contours_.back().begin(), contours_.back().end());
    open_ = false;
}

Path& Path::Polygon(const std::vector<Vec2>& points) {
    contours_.push_back(points);
    Orient();
    return *this;
}

Path& Path::Rect(float x, float y, float w, float h) {
    contours_.push_back({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
    Orient();
    return *this;
}

Path& Path::RoundRect(float x, float y, float w, float h, float radius) {
    const float r = std::clamp(radius, 0.0f, std::min(w, h) / 2);
    if (r <= 0) return Rect(x, y, w, h);
    std::vector<Vec2> c;
    const int n = std::max(4, SegmentsFor(r) / 4);
    // Clockwise from the top right; each arc's last point and the next arc's first make the
    // straight side between them.
    const Vec2 centres[4] = {
        {x + w - r, y + r}, {x + w - r, y + h - r}, {x + r, y + h - r}, {x + r, y + r}};
    for (int k = 0; k < 4; ++k) {
        const float start = -engine::Pi / 2 + static_cast<float>(k) * engine::Pi / 2;
        for (int i = 0; i <= n; ++i) {
            const float a = start + engine::Pi / 2 * static_cast<float>(i) / static_cast<float>(n);
            c.push_back(centres[k] + Vec2{std::cos(a), std::sin(a)} * r);
        }
    }
    contours_.push_back(std::move(c));
    Orient();
    return *this;
}

Path& Path::Ellipse(Vec2 centre, float rx, float ry, float rotation) {
    const int n = SegmentsFor(std::max(rx, ry));
    std::vector<Vec2> c;
    c.reserve(static_cast<std::size_t>(n));
    const float cr = std::cos(rotation), sr = std::sin(rotation);
    for (int i = 0; i < n; ++i) {
        const float a = 2 * engine::Pi * static_cast<float>(i) / static_cast<float>(n);
        const float ex = std::cos(a) * rx, ey = std::sin(a) * ry;
        c.push_back(centre + Vec2{ex * cr - ey * sr, ex * sr + ey * cr});
    }
    contours_.push_back(std::move(c));
    Orient();
    return *this;
}

Path& Path::Star(Vec2 centre, float outer, float inner, int points, float rotation) {
    std::vector<Vec2> c;
    for (int i = 0; i < 2 * points; ++i) {
        const float a = rotation + engine::Pi * static_cast<float>(i) / static_cast<float>(points);
        const float r = i % 2 == 0 ? outer : inner;
        // Sine and minus cosine put angle 0 straight up; five points step by 36 degrees, tips and
        // notches alternating.
        c.push_back(centre + Vec2{std::sin(a), -std::cos(a)} * r);
    }
    contours_.push_back(std::move(c));
    Orient();
    return *this;
}

Path& Path::Line(Vec2 a, Vec2 b, float width) {
    const Vec2 d = b - a;
    const float len = d.Length();
    const float r = width / 2;
    // A zero length has no direction to divide by, so a dot is drawn instead.
    if (len <= 0) return Circle(a, r);
    const Vec2 n{-d.y / len * r, d.x / len * r};
    contours_.push_back({a + n, b + n, b - n, a - n});
    Orient();
    Circle(a, r);
    return Circle(b, r);
}

}  // namespace beetle::art

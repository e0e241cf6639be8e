// The skies and the terrain bands behind the road. Both repeat side by side, so whatever
// crosses one side edge comes back at the other.
#include <algorithm>
#include <cmath>

#include "content/art/art_book.h"
#include "content/art/pictures.h"

namespace beetle::art {
namespace {

// Fills below a ridge y(x) that repeats across the width.
template <typename Height>
void Ridge(Painter& p, Height height, const Paint& paint) {
    const Vec2 u = p.units();
    std::vector<Vec2> pts{{0, u.y}};
    constexpr int kSteps = 160;
    for (int i = 0; i <= kSteps; ++i) {
        const float x = u.x * static_cast<float>(i) / kSteps;
        pts.push_back({x, height(x / u.x)});
    }
    pts.push_back({u.x, u.y});
    p.Polygon(pts, paint);
}

float Wave(float f, float cycles, float phase) {
    return std::sin((f * cycles + phase) * 2 * engine::Pi);
}

void Cloud(Painter& p, Vec2 c, float s, Rgba colour) {
    const Vec2 u = p.units();
    for (const float shift : {-u.x, 0.0f, u.x}) {
        Path cloud;
        const Vec2 o = c + Vec2{shift, 0};
        cloud.Ellipse(o, s * 1.6f, s * 0.5f)
            .Circle(o + Vec2{-s * 0.6f, -s * 0.3f}, s * 0.55f)
            .Circle(o + Vec2{s * 0.3f, -s * 0.5f}, s * 0.75f);
        p.Fill(cloud, colour);
    }
}

}  // namespace

void DrawSky(Painter& p, int sky) {
    // The sky is designed 2:1; a taller picture (what a tall phone sees above it) goes on
    // upwards in the colour of its top.
    const Vec2 whole = p.units();
    const float h = std::min(whole.y, whole.x / 2), top = whole.y - h;
    const Vec2 u{whole.x, h};
    const auto y = [top, h](float f) { return top + h * f; };
    if (sky == 1) {
        p.Rect(0, 0, u.x, y(0.55f), Paint::Vertical(y(0), Hex(0x6A5AA8), y(0.55f), Hex(0xF19A70)));
        p.Rect(0, y(0.5f), u.x, u.y * 0.5f,  // overlapping, so no seam shows through
               Paint::Vertical(y(0.55f), Hex(0xF19A70), y(1), Hex(0xFFD98A)));
        p.Circle({u.x * 0.5f, y(0.86f)}, u.y * 0.16f, Paint::Solid(Hex(0xFFE9A8, 90)));
        p.Circle({u.x * 0.5f, y(0.86f)}, u.y * 0.11f, Paint::Solid(Hex(0xFFF2C4)));
        for (int i = 0; i < 5; ++i)
            Cloud(p,
                  {u.x * (0.1f + 0.2f * static_cast<float>(i)),
                   y(0.35f + 0.08f * static_cast<float>(i % 3))},
                  u.y * 0.06f, Hex(0xFFB59A, 200));
        return;
    }
    if (sky == 2) {
        p.Rect(0, 0, u.x, y(0.6f), Paint::Vertical(y(0), Hex(0x15123A), y(0.6f), Hex(0x4B3F8E)));
        p.Rect(0, y(0.55f), u.x, u.y * 0.45f,  // overlapping, so no seam shows through
               Paint::Vertical(y(0.6f), Hex(0x4B3F8E), y(1), Hex(0x7A73BC)));
        for (int i = 0; i < 140; ++i) {
            const Vec2 c{Hash01(static_cast<std::uint32_t>(i), 1) * u.x,
                         y(Hash01(static_cast<std::uint32_t>(i), 2) * 0.7f)};
            const float r = u.y * (0.0015f + 0.003f * Hash01(static_cast<std::uint32_t>(i), 3));
            if (i % 9 == 0)
                p.Fill(Path().Star(c, r * 4, r * 0.9f, 4), Hex(0xFFF8D8));
            else
                p.Circle(c, r, Paint::Solid(Hex(0xFFFFFF, 220)));
        }
        // A crescent moon: a disc with a darker one over it.
        const Vec2 m{u.x * 0.72f, y(0.22f)};
        p.Circle(m, u.y * 0.06f, Paint::Solid(Hex(0xFFF4C8)));
        p.Circle(m + Vec2{u.y * 0.025f, -u.y * 0.012f}, u.y * 0.052f, Paint::Solid(Hex(0x231E50)));
        return;
    }
    p.Rect(0, 0, u.x, whole.y, Paint::Vertical(y(0), Hex(0x3A9BF0), y(1), Hex(0xCDEBFF)));
    p.Circle({u.x * 0.8f, y(0.2f)}, u.y * 0.09f, Paint::Solid(Hex(0xFFF6B0, 90)));
    p.Circle({u.x * 0.8f, y(0.2f)}, u.y * 0.06f, Paint::Solid(Hex(0xFFF3A0)));
    for (int i = 0; i < 6; ++i)
        Cloud(p,
              {u.x * (0.08f + 0.17f * static_cast<float>(i)),
               y(0.3f + 0.12f * static_cast<float>(i % 3))},
              u.y * 0.07f, Hex(0xFFFFFF, 235));
}

namespace {

// Each terrain set's far and near ground, and the shape of its hills.
struct Lands {
    Rgba far, near;
    float hillHeight, cycles;
};
constexpr Lands kLands[10] = {
    {Hex(0x8FD47A), Hex(0x5DBB4F), 0.55f, 3},  // meadow
    {Hex(0x3F8F5A), Hex(0x2C6B42), 0.6f, 4},   // forest
    {Hex(0xF2C983), Hex(0xE3A75B), 0.45f, 2},  // desert
    {Hex(0xDDE9F7), Hex(0xFFFFFF), 0.8f, 3},   // snow
    {Hex(0x4FC3E8), Hex(0xF4DDA0), 0.2f, 1},   // beach
    {Hex(0x8C9BB8), Hex(0x6C7896), 0.7f, 12},  // city
    {Hex(0xE9964A), Hex(0xC8643A), 0.5f, 3},   // autumn
    {Hex(0xD97A4A), Hex(0xB4533A), 0.65f, 2},  // canyon
    {Hex(0x4A3A44), Hex(0x2E2430), 0.75f, 2},  // lava
    {Hex(0x2E3A6E), Hex(0x1D2550), 0.55f, 3},  // night
};

}  // namespace

engine::Color LandColor(int terrain) {
    const int t = ((terrain % 10) + 10) % 10;
    const Lands& l = kLands[t];
    // What the terrain picture shows along its foot, where the land meets it.
    Rgba ground = Shade(l.near, -0.15f);            // the near hills' gradient ends there
    if (t == 4 || t == 7) ground = l.near;          // the beach's sand strip, the mesas' flat foot
    if (t == 5) ground = Mix(l.far, l.near, 0.5f);  // the towers' two greys
    return engine::Color::FromBytes(ground.r, ground.g, ground.b);
}

void DrawTerrain(Painter& p, int terrain) {
    const Vec2 u = p.units();
    const float h = u.y;
    const int t = ((terrain % 10) + 10) % 10;
    const Lands& l = kLands[t];
    const float hh = h * l.hillHeight;
    if (t == 5) {  // a skyline of towers with lit windows
        for (int i = 0; i < 48; ++i) {
            const float x = u.x * static_cast<float>(i) / 48;
            const float tall = hh * (0.35f + 0.65f * Hash01(static_cast<std::uint32_t>(i), 5));
            const float w = u.x / 48 * 0.9f;
            p.Rect(x, h - tall, w, tall, Paint::Solid(i % 2 ? l.far : l.near));
            for (float wy = h - tall + w * 0.3f; wy < h - w * 0.4f; wy += w * 0.45f)
                p.Rect(x + w * 0.2f, wy, w * 0.6f, w * 0.18f, Paint::Solid(Hex(0xFFF0A8, 170)));
        }
        return;
    }
    if (t == 4) {  // the sea, with islands far out
        Ridge(
            p,
            [&](float f) {
                return h - hh * (0.6f + 1.2f * std::max(0.0f, Wave(f, 2, 0.1f) - 0.5f));
            },
            Paint::Solid(Hex(0x6FB85A)));
        p.Rect(0, h - hh * 0.6f, u.x, hh * 0.6f,
               Paint::Vertical(h - hh * 0.6f, Hex(0x2EA7DC), h, Hex(0x7BD9F0)));
        p.Rect(0, h - hh * 0.12f, u.x, hh * 0.12f, Paint::Solid(l.near));
        return;
    }
    if (t == 7) {  // mesas: flat-topped ridges
        Ridge(
            p,
            [&](float f) {
                return h - hh * std::clamp(0.6f + 1.2f * Wave(f, l.cycles, 0), 0.2f, 1.0f);
            },
            Paint::Solid(l.far));
        Ridge(
            p,
            [&](float f) {
                return h - hh * 0.5f * std::clamp(0.5f + 1.4f * Wave(f, 3, 0.4f), 0.25f, 1.0f);
            },
            Paint::Solid(l.near));
        return;
    }
    // Two layers of hills (sharp peaks for snow and lava), the nearer one darker.
    const bool peaks = t == 3 || t == 8;
    auto far = [&](float f) {
        const float w =
            peaks ? 1 - std::abs(Wave(f, l.cycles, 0.1f)) : 0.5f + 0.5f * Wave(f, l.cycles, 0.1f);
        return h - hh * (0.55f + 0.45f * w * (0.8f + 0.2f * Wave(f, 7, 0.3f)));
    };
    Ridge(p, far, Paint::Vertical(h - hh, Shade(l.far, 0.1f), h, l.far));
    if (t == 3) {  // snow caps are white; the mountain below them blue-grey
        Ridge(
            p, [&](float f) { return far(f) + hh * 0.18f; }, Paint::Solid(Hex(0x9FB4D6)));
    }
    if (t == 8) {  // glowing lava seams
        Ridge(
            p, [&](float f) { return far(f) + hh * 0.06f; }, Paint::Solid(Hex(0xFF5A1F)));
        Ridge(
            p, [&](float f) { return far(f) + hh * 0.1f; }, Paint::Solid(l.far));
    }
    Ridge(
        p, [&](float f) { return h - hh * (0.3f + 0.12f * Wave(f, l.cycles + 2, 0.6f)); },
        Paint::Vertical(h - hh * 0.45f, l.near, h, Shade(l.near, -0.15f)));
    if (t == 1 || t == 9) {  // pines along the near hills
        for (int i = 0; i < 60; ++i) {
            const float x = u.x * (static_cast<float>(i) + 0.5f) / 60;
            const float base =
                h - hh * (0.3f + 0.12f * Wave(x / u.x, l.cycles + 2, 0.6f)) + h * 0.04f;
            const float th = h * (0.12f + 0.06f * Hash01(static_cast<std::uint32_t>(i), 4));
            p.Polygon({{x, base - th}, {x + th * 0.3f, base}, {x - th * 0.3f, base}},
                      Paint::Solid(Shade(l.near, -0.25f)));
            if (t == 9 && i % 7 == 3)
                p.Rect(x - th * 0.05f, base - th * 0.3f, th * 0.1f, th * 0.1f,
                       Paint::Solid(Hex(0xFFE27A)));
        }
    }
}

}  // namespace beetle::art

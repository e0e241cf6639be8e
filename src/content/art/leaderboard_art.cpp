// The leaderboard's pictures: the stand-in face a player shows until their own picture has
// come, the crown over the winner, the three podium blocks (gold, silver, bronze) and the
// light strip behind each row of the list. Numbers and names are text, drawn by the font.
#include <cmath>
#include <vector>

#include "content/art/pictures.h"

namespace beetle::art {
namespace {

Rgba PodiumColour(int place) {
    switch (place) {
        case 1:
            return Hex(0xFFC93C);
        case 2:
            return Hex(0xC3CEDD);
        default:
            return Hex(0xDE8A4C);
    }
}

}  // namespace

void DrawAvatarPlaceholder(Painter& p) {
    const Vec2 c{50, 50};
    constexpr float kRadius = 46;
    p.Circle(c, kRadius + 3, Paint::Solid(Hex(0xFFFFFF)));
    p.Circle(c, kRadius, Paint::Vertical(4, Hex(0xB9C6DC), 96, Hex(0x8797B5)));
    // Head and shoulders, the shoulders cut off where the disc ends.
    p.Circle({50, 40}, 16, Paint::Solid(Hex(0xF2F5FA, 230)));
    std::vector<Vec2> shoulders;
    constexpr int kSteps = 48;
    for (int i = 0; i < kSteps; ++i) {
        const float a = 2 * engine::Pi * static_cast<float>(i) / kSteps;
        Vec2 q{50 + 30 * std::cos(a), 86 + 26 * std::sin(a)};
        const Vec2 d = q - c;
        const float r = std::sqrt(d.x * d.x + d.y * d.y);
        if (r > kRadius - 1) q = c + d * ((kRadius - 1) / r);
        shoulders.push_back(q);
    }
    p.Polygon(shoulders, Paint::Solid(Hex(0xF2F5FA, 230)));
}

void DrawCrown(Painter& p) {
    const Paint gold = Paint::Vertical(6, Hex(0xFFEB8A), 64, Hex(0xE39A12));
    const std::vector<Vec2> outline{{8, 60},  {4, 16},  {28, 36}, {50, 4},
                                    {72, 36}, {96, 16}, {92, 60}};
    p.Polygon({{6, 64}, {2, 12}, {28, 32}, {50, -1}, {72, 32}, {98, 12}, {94, 64}},
              Paint::Solid(Shade(Hex(0xE39A12), -0.4f)));
    p.Polygon(outline, gold);
    p.RoundRect(8, 52, 84, 12, 4, Paint::Solid(Hex(0xE8A21E)));
    p.Circle({50, 44}, 7, Paint::Solid(Hex(0xF2454B)));
    p.Circle({26, 48}, 5, Paint::Solid(Hex(0x2F7BE0)));
    p.Circle({74, 48}, 5, Paint::Solid(Hex(0x35BE5E)));
    for (const Vec2 tip : {Vec2{4, 16}, Vec2{50, 4}, Vec2{96, 16}})
        p.Circle(tip, 5, Paint::Solid(Hex(0xFFF3B0)));
}

void DrawPodiumBlock(Painter& p, int place) {
    const Vec2 u = p.units();
    const Rgba body = PodiumColour(place);
    constexpr float kTop = 22, kRadius = 18;
    // The lit top face, then the front, darker toward the floor, with a soft edge line.
    p.RoundRect(0, 0, u.x, kTop + kRadius, kRadius, Paint::Solid(Shade(body, 0.45f)));
    p.RoundRect(0, kTop, u.x, u.y - kTop, 10,
                Paint::Vertical(kTop, Shade(body, 0.1f), u.y, Shade(body, -0.25f)));
    p.Rect(0, kTop, u.x, 4, Paint::Solid(Shade(body, -0.3f)));
    p.RoundRect(12, kTop + 14, u.x * 0.14f, u.y - kTop - 28, 6, Paint::Solid(Hex(0xFFFFFF, 50)));
}

void DrawLeaderboardRow(Painter& p) {
    const Vec2 u = p.units();
    const float r = std::min(u.y / 2 - 4, 26.0f);
    p.RoundRect(2, 6, u.x - 4, u.y - 8, r, Paint::Solid(Hex(0x101A40, 40)));
    p.RoundRect(2, 2, u.x - 4, u.y - 8, r, Paint::Solid(Hex(0xCAD8F0)));
    p.RoundRect(5, 5, u.x - 10, u.y - 14, r - 3,
                Paint::Vertical(5, Hex(0xF6F9FF), u.y - 9, Hex(0xE3ECFA)));
    p.RoundRect(r, 7, u.x - 2 * r, (u.y - 14) * 0.35f, 6, Paint::Solid(Hex(0xFFFFFF, 140)));
}

}  // namespace beetle::art

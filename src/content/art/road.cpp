// The road's repeating texture, the finish line and the crash burst.
#include <cmath>

#include "content/art/pictures.h"

namespace beetle::art {

void DrawRoad(Painter& p) {
    const Vec2 u = p.units();
    // Asphalt with a faint speckle; the speckle only varies across, so the tile's ends meet.
    p.Rect(0, 0, u.x, u.y, Paint::Solid(Hex(0x5A5E6B)));
    for (int i = 0; i < 48; ++i) {
        const float x = Hash01(static_cast<std::uint32_t>(i), 7) * u.x;
        const float w = 0.6f + Hash01(static_cast<std::uint32_t>(i), 9) * 1.6f;
        const bool light = Hash01(static_cast<std::uint32_t>(i), 11) > 0.5f;
        p.Rect(x, 0, w, u.y, Paint::Solid(light ? Hex(0x6A6E7C, 60) : Hex(0x44475A, 60)));
    }
    // The road is 12 wide and its ways 2.5 apart: edges near the rims, dashes between ways.
    const float unit = u.x / 12;
    p.Rect(0, 0, unit * 0.22f, u.y, Paint::Solid(Hex(0x7D8190)));
    p.Rect(u.x - unit * 0.22f, 0, unit * 0.22f, u.y, Paint::Solid(Hex(0x7D8190)));
    const float edge = unit * 0.18f;
    p.Rect(unit * 0.4f, 0, edge, u.y, Paint::Solid(Hex(0xFFFFFF)));
    p.Rect(u.x - unit * 0.4f - edge, 0, edge, u.y, Paint::Solid(Hex(0xFFFFFF)));
    const float dash = unit * 0.14f;
    for (const float x : {-2.5f, 0.0f, 2.5f}) {
        const float cx = (x + 6) * unit;
        p.Rect(cx - dash / 2, u.y * 0.25f, dash, u.y * 0.5f, Paint::Solid(Hex(0xFFF4D0)));
    }
}

void DrawFinishLine(Painter& p) {
    const Vec2 u = p.units();
    constexpr int kColumns = 20, kRows = 2;
    const float cw = u.x / kColumns, rh = u.y / kRows;
    p.Rect(0, 0, u.x, u.y, Paint::Solid(Hex(0xFFFFFF)));
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c)
            if ((r + c) % 2 == 0)
                p.Rect(static_cast<float>(c) * cw, static_cast<float>(r) * rh, cw, rh,
                       Paint::Solid(Hex(0x23212E)));
}

void DrawCrash(Painter& p, int frame) {
    const Vec2 u = p.units();
    const Vec2 c = u / 2;
    const float t = static_cast<float>(std::clamp(frame, 0, 3)) / 3;
    const float size = std::min(u.x, u.y) * 0.5f * (0.45f + 0.55f * t);
    const auto fade = static_cast<std::uint8_t>(255 * (1 - 0.6f * t));
    // Smoke puffs round the burst, drifting out as it grows.
    for (int i = 0; i < 7; ++i) {
        const float a = static_cast<float>(i) * 2 * engine::Pi / 7 + 0.4f;
        const Vec2 d{std::cos(a), std::sin(a)};
        p.Circle(c + d * size * 0.85f, size * (0.22f + 0.08f * t),
                 Paint::Solid(Hex(0xD9D4E4, fade)));
    }
    p.Fill(Path().Star(c, size, size * 0.6f, 10, 0.15f), Hex(0x2B2540, fade));
    p.Fill(Path().Star(c, size * 0.92f, size * 0.54f, 10, 0.15f),
           Paint::Solid(Hex(0xFF6A2B, fade)));
    p.Fill(Path().Star(c, size * 0.66f, size * 0.4f, 8, 0.5f), Paint::Solid(Hex(0xFFC83D, fade)));
    p.Circle(c, size * 0.28f, Paint::Solid(Hex(0xFFF7D6, fade)));
}

}  // namespace beetle::art

// The ride's dialogs: the panel and its title ribbon, the buttons and their icons, the ring
// that empties, the result screen's marks and bubble, and the tutorial's hand and key caps.
// Labels are not drawn here: the UI writes them over these pictures.
#include <cmath>

#include "content/art/pictures.h"

namespace beetle::art {
namespace {

// A closed contour turning against the shapes Path makes, so it cuts a hole in them.
void Hole(Path& path, Vec2 c, float r) {
    constexpr int kSegments = 96;
    for (int i = kSegments; i > 0; --i) {
        const float a = 2 * engine::Pi * static_cast<float>(i) / kSegments;
        const Vec2 at = c + Vec2{std::cos(a), std::sin(a)} * r;
        if (i == kSegments)
            path.MoveTo(at);
        else
            path.LineTo(at);
    }
    path.Close();
}

Path Ring(Vec2 c, float outer, float inner) {
    Path ring;
    ring.Circle(c, outer);
    Hole(ring, c, inner);
    return ring;
}

// An arrow from `tail` to `tip` with a triangular head, outlined in ink.
void Arrow(Painter& p, Vec2 tail, Vec2 tip, float width, Rgba colour) {
    const Vec2 d = tip - tail;
    const Vec2 u = d * (1.0f / d.Length());
    const Vec2 n{-u.y, u.x};
    const float head = width * 2.2f;
    auto shape = [&](float grow) {
        const Vec2 base = tip - u * (head + grow * 0.2f);
        Path a;
        a.Line(tail, base, width + 2 * grow);
        a.Polygon({tip + u * grow * 1.6f, base + n * (head * 0.9f + grow * 1.4f),
                   base - n * (head * 0.9f + grow * 1.4f)});
        return a;
    };
    p.Fill(shape(6), kInk);
    p.Fill(shape(0), colour);
}

// A pointing hand, index finger up, its fingertip at `tip`; `grow` widens it for the outline.
Path Hand(Vec2 tip, float grow) {
    const float g = grow;
    Path h;
    h.RoundRect(tip.x - 19 - g, tip.y - g, 38 + 2 * g, 120 + 2 * g, 19 + g);        // index
    h.RoundRect(tip.x - 34 - g, tip.y + 76 - g, 112 + 2 * g, 104 + 2 * g, 34 + g);  // palm
    h.Circle({tip.x + 34, tip.y + 84}, 20 + g);                                     // knuckles
    h.Circle({tip.x + 60, tip.y + 96}, 18 + g);
    h.Line({tip.x - 22, tip.y + 134}, {tip.x - 52, tip.y + 96}, 32 + 2 * g);  // thumb
    return h;
}

void DrawHand(Painter& p, Vec2 tip) {
    p.Fill(Hand(tip, 6), kInk);
    p.Fill(Hand(tip, 0), Paint::Vertical(tip.y, Hex(0xFFE9D2), tip.y + 180, Hex(0xF2BE93)));
    p.RoundRect(tip.x - 11, tip.y + 8, 22, 26, 10, Paint::Solid(Hex(0xFFFFFF, 150)));  // nail
    // The sleeve's cuff.
    p.RoundRect(tip.x - 40, tip.y + 170, 124, 40, 14, Paint::Solid(kInk));
    p.RoundRect(tip.x - 34, tip.y + 176, 112, 28, 10, Paint::Solid(Hex(0x2F8CFF)));
}

const Rgba kArrowYellow = Hex(0xFFC93C);

// A 3D burst with a round middle: the result screen's marks.
void Burst(Painter& p, Rgba colour) {
    const Vec2 c{75, 75};
    p.Fill(Path().Star(c, 74, 62, 16), kInk);
    p.Fill(Path().Star(c, 68, 57, 16), Paint::Radial({60, 55}, 80, Hex(0xFFF3A0), Hex(0xFFB51F)));
    p.Circle(c, 52, Paint::Solid(kInk));
    p.Circle(c, 48, Paint::Radial({62, 58}, 60, Shade(colour, 0.35f), Shade(colour, -0.2f)));
    p.Ellipse({64, 48}, 24, 10, Paint::Solid(Hex(0xFFFFFF, 70)));
}

}  // namespace

void DrawPopupPanel(Painter& p) {
    const float w = p.units().x, h = p.units().y;
    const float r = std::min(72.0f, std::min(w, h) / 4);
    p.RoundRect(0, 0, w, h, r, Paint::Solid(kInk));
    p.RoundRect(8, 8, w - 16, h - 16, r - 8, Paint::Vertical(8, Hex(0xFFFBF3), h, Hex(0xFFE7C4)));
    p.RoundRect(28, 22, w - 56, 56, 28, Paint::Solid(Hex(0xFFFFFF, 120)));
}

void DrawRibbon(Painter& p) {
    // The tails hang lower than the band and fork at their ends.
    const Rgba tail = Hex(0xC7352E), fold = Hex(0x8E2320);
    p.Polygon({{0, 66}, {150, 66}, {150, 184}, {0, 184}, {44, 125}}, Paint::Solid(kInk));
    p.Polygon({{10, 74}, {142, 74}, {142, 176}, {10, 176}, {52, 125}}, Paint::Solid(tail));
    p.Polygon({{820, 66}, {670, 66}, {670, 184}, {820, 184}, {776, 125}}, Paint::Solid(kInk));
    p.Polygon({{810, 74}, {678, 74}, {678, 176}, {810, 176}, {768, 125}}, Paint::Solid(tail));
    p.Polygon({{100, 150}, {150, 150}, {150, 184}}, Paint::Solid(fold));
    p.Polygon({{720, 150}, {670, 150}, {670, 184}}, Paint::Solid(fold));
    p.RoundRect(92, 6, 636, 152, 26, Paint::Solid(kInk));
    p.RoundRect(100, 14, 620, 136, 20, Paint::Vertical(14, Hex(0xFF7A5C), 150, Hex(0xE8433A)));
    p.RoundRect(120, 22, 580, 34, 17, Paint::Solid(Hex(0xFFFFFF, 70)));
}

void DrawGreenButton(Painter& p) {
    p.RoundRect(0, 0, 600, 180, 64, Paint::Solid(kInk));
    p.RoundRect(8, 16, 584, 156, 56, Paint::Solid(Hex(0x178A3C)));
    p.RoundRect(8, 8, 584, 146, 56, Paint::Vertical(8, Hex(0x8CEB6E), 154, Hex(0x2BBE52)));
    p.RoundRect(36, 18, 528, 46, 23, Paint::Solid(Hex(0xFFFFFF, 80)));
}

void DrawAdIcon(Painter& p) {
    // A screen with a play mark: watching an advertisement.
    p.RoundRect(2, 10, 96, 80, 20, Paint::Solid(kInk));
    p.RoundRect(9, 17, 82, 66, 14, Paint::Vertical(17, Hex(0xFFE681), 83, Hex(0xFFB51F)));
    p.Polygon({{38, 32}, {38, 68}, {70, 50}}, Paint::Solid(kInk));
}

void DrawPlayIcon(Painter& p) {
    p.Polygon({{12, 4}, {12, 76}, {76, 40}}, Paint::Solid(kInk));
    p.Polygon({{20, 18}, {20, 62}, {60, 40}}, Paint::Solid(kWhite));
}

void DrawRing(Painter& p) {
    const Vec2 c{230, 230};
    p.Fill(Ring(c, 226, 162), kInk);
    p.Fill(Ring(c, 218, 170), Paint::Vertical(12, Hex(0x8CEB6E), 448, Hex(0x1FA34A)));
    p.Fill(Ring(c, 208, 196), Hex(0xFFFFFF, 90));
}

void DrawRingTrack(Painter& p) {
    const Vec2 c{230, 230};
    p.Fill(Ring(c, 226, 162), Hex(0x2B2540, 200));
    p.Fill(Ring(c, 218, 170), Hex(0xD9D2E6));
}

void DrawSwipeSideways(Painter& p) {
    Arrow(p, {150, 100}, {26, 100}, 24, kArrowYellow);
    Arrow(p, {250, 100}, {374, 100}, 24, kArrowYellow);
    DrawHand(p, {200, 56});
}

void DrawSwipeUp(Painter& p) {
    Arrow(p, {300, 250}, {300, 24}, 24, kArrowYellow);
    DrawHand(p, {170, 56});
}

void DrawKeyCap(Painter& p, int arrow) {
    const float w = p.units().x, h = p.units().y;
    p.RoundRect(0, 0, w, h, 22, Paint::Solid(kInk));
    p.RoundRect(5, 10, w - 10, h - 15, 18, Paint::Solid(Hex(0x8E97AB)));
    p.RoundRect(5, 5, w - 10, h - 20, 18, Paint::Vertical(5, kWhite, h - 15, Hex(0xDDE3EE)));
    const Vec2 c{w / 2, (h - 10) / 2};
    const Rgba ink = kInk;
    auto arrowOn = [&](Vec2 dir) {
        const Vec2 n{-dir.y, dir.x};
        const Vec2 tip = c + dir * 28, base = c + dir * 4;
        p.Line(c - dir * 28, base, 14, Paint::Solid(ink));
        p.Polygon({tip, base + n * 22, base - n * 22}, Paint::Solid(ink));
    };
    if (arrow == 1) arrowOn({-1, 0});
    if (arrow == 2) arrowOn({1, 0});
    if (arrow == 3) arrowOn({0, -1});
}

void DrawMultiplierMark(Painter& p) {
    Burst(p, Hex(0x2F6FE8));
}

void DrawNewBestMark(Painter& p) {
    // A sticker rather than a burst: two words need the room of a square.
    const Rgba red = Hex(0xE8334F);
    p.RoundRect(3, 3, 144, 144, 36, Paint::Solid(kInk));
    p.RoundRect(9, 9, 132, 132, 30, Paint::Radial({60, 50}, 110, Hex(0xFFF3A0), Hex(0xFFB51F)));
    p.RoundRect(17, 17, 116, 116, 24, Paint::Solid(kInk));
    p.RoundRect(20, 20, 110, 110, 21,
                Paint::Radial({62, 56}, 90, Shade(red, 0.3f), Shade(red, -0.2f)));
    p.RoundRect(30, 26, 90, 22, 11, Paint::Solid(Hex(0xFFFFFF, 60)));
}

void DrawTooltipBubble(Painter& p) {
    // A bubble whose point reaches up to the score above it.
    p.Polygon({{236, 40}, {270, 0}, {304, 40}}, Paint::Solid(kInk));
    p.RoundRect(0, 30, 540, 160, 64, Paint::Solid(kInk));
    p.RoundRect(8, 38, 524, 144, 56, Paint::Vertical(38, Hex(0xFFF0A0), 182, Hex(0xFFC23A)));
    p.Polygon({{246, 44}, {270, 12}, {294, 44}}, Paint::Solid(Hex(0xFFF0A0)));
    p.RoundRect(34, 46, 472, 34, 17, Paint::Solid(Hex(0xFFFFFF, 90)));
}

}  // namespace beetle::art

// The result screen's ways out: a blue face for the way back to the menu, with a house, and
// the replay arrow going round for another ride (on the green face).
#include <cmath>

#include "content/art/pictures.h"

namespace beetle::art {
namespace {

// A band between two radii from angle a0 to a1 (radians, y down), as one closed shape.
std::vector<Vec2> ArcBand(Vec2 c, float outer, float inner, float a0, float a1) {
    constexpr int kSegments = 48;
    std::vector<Vec2> pts;
    for (int i = 0; i <= kSegments; ++i) {
        const float a = a0 + (a1 - a0) * static_cast<float>(i) / kSegments;
        pts.push_back(c + Vec2{std::cos(a), std::sin(a)} * outer);
    }
    for (int i = kSegments; i >= 0; --i) {
        const float a = a0 + (a1 - a0) * static_cast<float>(i) / kSegments;
        pts.push_back(c + Vec2{std::cos(a), std::sin(a)} * inner);
    }
    return pts;
}

}  // namespace

void DrawBlueButton(Painter& p) {
    p.RoundRect(0, 0, 600, 180, 64, Paint::Solid(kInk));
    p.RoundRect(8, 16, 584, 156, 56, Paint::Solid(Hex(0x1F5FB8)));
    p.RoundRect(8, 8, 584, 146, 56, Paint::Vertical(8, Hex(0x8FC8FF), 154, Hex(0x3A86E0)));
    p.RoundRect(36, 18, 528, 46, 23, Paint::Solid(Hex(0xFFFFFF, 80)));
}

void DrawHomeIcon(Painter& p) {
    // Ink first, a little larger, so the white house reads on any face.
    p.Polygon({{50, 4}, {98, 46}, {86, 46}, {86, 96}, {14, 96}, {14, 46}, {2, 46}},
              Paint::Solid(kInk));
    p.Polygon({{50, 14}, {86, 46}, {78, 46}, {78, 88}, {22, 88}, {22, 46}, {14, 46}},
              Paint::Solid(kWhite));
    p.RoundRect(41, 60, 18, 28, 4, Paint::Solid(kInk));
}

void DrawReplayIcon(Painter& p) {
    const Vec2 c{50, 54};
    constexpr float kPi = engine::Pi;
    // Round from the top, clockwise, stopping short so the head has room.
    p.Polygon(ArcBand(c, 42, 22, -kPi * 0.35f, kPi * 1.35f), Paint::Solid(kInk));
    p.Polygon(ArcBand(c, 35, 29, -kPi * 0.32f, kPi * 1.32f), Paint::Solid(kWhite));
    // The head at the arc's start, pointing on round the circle.
    const Vec2 at = c + Vec2{std::cos(-kPi * 0.35f), std::sin(-kPi * 0.35f)} * 32;
    p.Polygon({at + Vec2{-6, -26}, at + Vec2{22, 6}, at + Vec2{-14, 18}}, Paint::Solid(kInk));
    p.Polygon({at + Vec2{-3, -16}, at + Vec2{13, 4}, at + Vec2{-8, 11}}, Paint::Solid(kWhite));
}

}  // namespace beetle::art

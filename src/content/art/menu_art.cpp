// The age gate's and the menu's pictures: the sky-and-road backdrop, the title car, panels and
// cards with rounded corners, the play button, the pad's keys, the gear and the settings bar,
// round buttons with their icons (music, sound, vibration, trophy, information, cart) and the muted
// mark, the how-to-play icons and the loading bar. Lettering is text, drawn by the game's font.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

#include "content/art/art_book.h"
#include "content/art/pictures.h"

namespace beetle::art {
namespace {

// Flat base colours shared by the icons, keys and buttons below. The raised buttons derive their
// dark edge and lit body from them with Shade, so changing one moves those tones with it.
const Rgba kBlue = Hex(0x2F7BE0);
const Rgba kGreen = Hex(0x35BE5E);
const Rgba kOrange = Hex(0xFF9A2E);
const Rgba kRed = Hex(0xF2454B);
const Rgba kGold = Hex(0xFFC93C);

// Angles start straight up and grow clockwise, since y runs down: 0 gives {c.x, c.y - r} and a
// quarter turn gives {c.x + r, c.y}. Arc, Triangle and the gear's teeth rely on this.
Vec2 Polar(Vec2 c, float r, float radians) {
    return {c.x + r * std::sin(radians), c.y - r * std::cos(radians)};
}

// A ring segment from angle a0 to a1 (radians clockwise from straight up).
Path Arc(Vec2 c, float r, float width, float a0, float a1) {
    // 24 steps give 25 points along each rim, 50 in all.
    constexpr int kSteps = 24;
    std::vector<Vec2> pts;
    for (int i = 0; i <= kSteps; ++i)
        pts.push_back(Polar(c, r + width / 2, a0 + (a1 - a0) * static_cast<float>(i) / kSteps));
    // The inner rim is walked backwards so the outline closes without crossing itself; walked
    // forwards, the band would twist into a bow-tie.
    for (int i = kSteps; i >= 0; --i)
        pts.push_back(Polar(c, r - width / 2, a0 + (a1 - a0) * static_cast<float>(i) / kSteps));
    return Path().Polygon(pts);
}

// A raised button shape: a soft shadow under it, a dark edge, a body with a top-lit gradient
// and a shine along its upper half.
void Raised(Painter& p, float x, float y, float w, float h, float r, Rgba body) {
    // The shadow starts 8 lower and is 8 shorter than h, so it ends at y + h and the whole button
    // stays in its box. For a key 180 high the edge covers 0 to 172 and the shadow 8 to 180.
    p.RoundRect(x, y + 8, w, h - 8, r, Paint::Solid(Hex(0x101A40, 60)));
    p.RoundRect(x, y, w, h - 8, r, Paint::Solid(Shade(body, -0.45f)));
    // Inset by 4 on every side of the dark edge, with the radius cut by the same 4 so that the rim
    // keeps an even width round the corners.
    p.RoundRect(x + 4, y + 4, w - 8, h - 16, r - 4,
                Paint::Vertical(y, Shade(body, 0.25f), y + h - 12, Shade(body, -0.12f)));
    // The shine is inset 16 from the sides, so w must be well over 32. The max keeps a usable
    // corner when r is small: r 40 gives 26, while r 12 would give -2 and becomes 4.
    p.RoundRect(x + 16, y + 10, w - 32, (h - 16) * 0.42f, std::max(4.0f, r - 14),
                Paint::Solid(Hex(0xFFFFFF, 60)));
}

// An equilateral triangle: the added angles are a third and two thirds of a turn. The tip lies
// size ahead of c and the base half of size behind it, so c is not the middle of its length.
// Pointing 0 is up, a quarter turn is right.
void Triangle(Painter& p, Vec2 c, float size, Rgba colour, float pointing) {
    p.Polygon({Polar(c, size, pointing), Polar(c, size, pointing + 2.0944f),
               Polar(c, size, pointing + 4.1888f)},
              Paint::Solid(colour));
}

// The three puffs go into one path and are filled once. Filled one by one at alpha 225, their
// overlaps would be blended twice and show as brighter patches.
void Cloud(Painter& p, Vec2 c, float s) {
    Path cloud;
    cloud.Ellipse(c, s * 1.7f, s * 0.55f)
        .Circle(c + Vec2{-s * 0.6f, -s * 0.35f}, s * 0.6f)
        .Circle(c + Vec2{s * 0.35f, -s * 0.55f}, s * 0.8f);
    p.Fill(cloud, Hex(0xFFFFFF, 225));
}

}  // namespace

// Everything is a fraction of the units, so the scene fits whatever size is asked for. Layers go
// from far to near, and each one hides the raw lower edge of the one before.
void DrawMenuBackdrop(Painter& p) {
    const Vec2 u = p.units();
    const float horizon = u.y * 0.64f;
    // Deep blue at the top, where the white titles sit; the sun and the clouds keep out of
    // the titles' way.
    p.Rect(0, 0, u.x, horizon + 2, Paint::Vertical(0, Hex(0x2F86E0), horizon, Hex(0xBFE8FF)));
    const Vec2 sun{u.x * 0.87f, u.y * 0.47f};
    // The halo goes under the disc, so its faint colour shows only between 0.085 and 0.13 of the
    // width from the centre.
    p.Circle(sun, u.x * 0.13f, Paint::Solid(Hex(0xFFF6C8, 70)));
    p.Circle(sun, u.x * 0.085f, Paint::Radial(sun, u.x * 0.085f, Hex(0xFFFBE8), Hex(0xFFE27A)));
    Cloud(p, {u.x * 0.1f, u.y * 0.3f}, u.x * 0.05f);
    Cloud(p, {u.x * 0.9f, u.y * 0.36f}, u.x * 0.045f);
    Cloud(p, {u.x * 0.14f, u.y * 0.5f}, u.x * 0.05f);

    // Far hills on the horizon, then the meadow reaching down to the bottom edge.
    std::vector<Vec2> hills{{0, horizon + 4}};
    // Two sine waves of unlike length keep the ridge from repeating evenly. Together they rise at
    // most 0.025 + 0.02 + 0.012 = 0.057 of the height, just inside the 0.06 where the hill
    // gradient starts.
    for (int i = 0; i <= 60; ++i) {
        const float f = static_cast<float>(i) / 60;
        hills.push_back({u.x * f, horizon - u.y * (0.025f + 0.02f * std::sin(f * 9.0f + 1) +
                                                   0.012f * std::sin(f * 23.0f))});
    }
    hills.push_back({u.x, horizon + 4});
    p.Polygon(hills, Paint::Vertical(horizon - u.y * 0.06f, Hex(0x8FD07A), horizon, Hex(0x6DB85A)));
    // Drawn after the hills because their outline closes 4 units below the horizon; the meadow
    // covers that strip and leaves a level join.
    p.Rect(0, horizon, u.x, u.y - horizon,
           Paint::Vertical(horizon, Hex(0x7CC65E), u.y, Hex(0x4E9B40)));

    // The road to the horizon, four lanes wide, with its edges and dashes in perspective.
    const Vec2 vanish{u.x * 0.5f, horizon};
    // Half widths of the road. On a picture 1080 wide it grows from 32.4 at the horizon to 669.6
    // at the bottom, more than the 540 to either side, so the near edges run out of the picture.
    const float nearHalf = u.x * 0.62f, farHalf = u.x * 0.03f;
    // Both x and y are linear in t, so a fixed lane is a straight line toward the horizon. Lanes
    // beyond -1 and 1 fall on the meadow, which is where the trees stand.
    auto at = [&](float lane, float t) {  // lane -1..1 across, t 0 (far) .. 1 (near)
        const float half = farHalf + (nearHalf - farHalf) * t;
        return Vec2{vanish.x + lane * half, horizon + (u.y - horizon) * t};
    };
    p.Polygon({at(-1, 0), at(1, 0), at(1, 1), at(-1, 1)},
              Paint::Vertical(horizon, Hex(0x9AA0B0), u.y, Hex(0x4F5566)));
    // The inner side of each edge line moves from 0.97 to 0.94, so the line widens toward the
    // viewer a little faster than the road does.
    for (const float side : {-1.0f, 1.0f})
        p.Polygon({at(side * 0.97f, 0), at(side, 0), at(side, 1), at(side * 0.94f, 1)},
                  Paint::Solid(Hex(0xF4F6FA)));
    for (const float lane : {-0.5f, 0.0f, 0.5f})
        for (int k = 0; k < 9; ++k) {
            // Dashes grow toward the viewer: t spaced by a square law.
            const float t0 = std::pow(static_cast<float>(k) / 9, 2.0f) + 0.01f;
            // The length grows with k too, from 0.0135 of the road's depth for the first dash to
            // about 0.053 for the last, which ends near t 0.85.
            const float t1 = t0 + 0.045f * (0.3f + static_cast<float>(k) / 9);
            const float w = 0.025f;
            p.Polygon({at(lane - w, t0), at(lane + w, t0), at(lane + w, t1), at(lane - w, t1)},
                      Paint::Solid(Hex(0xFFFFFF, 210)));
        }
    // Round trees along the meadow, smaller toward the horizon.
    for (int i = 0; i < 6; ++i) {
        // t runs from 0.08 to 0.88, far to near, so a nearer tree is painted over a farther one.
        const float t = 0.08f + 0.16f * static_cast<float>(i);
        for (const float side : {-1.0f, 1.0f}) {
            // Odd rows stand at 1.35 and even ones at 1.25 road halves from the middle, which
            // breaks up the line and keeps the trunks off the road.
            const Vec2 base = at(side * (1.25f + 0.1f * static_cast<float>(i % 2)), t);
            const float s = u.x * (0.012f + 0.07f * t);
            p.Rect(base.x - s * 0.12f, base.y - s * 0.9f, s * 0.24f, s * 0.9f,
                   Paint::Solid(Hex(0x8A5A3A)));
            // The crown reaches down to 0.5 s above the base and the trunk up to 0.9 s, so the
            // crown has to come second to hide the trunk's top. Its gradient is centred up and to
            // the left, as if lit from there.
            p.Circle(
                base - Vec2{0, s * 1.2f}, s * 0.7f,
                Paint::Radial(base - Vec2{s * 0.2f, s * 1.4f}, s, Hex(0x6FCF5F), Hex(0x2F8A3A)));
        }
    }
}

void DrawLoadingBackdrop(Painter& p) {
    const Vec2 u = p.units();
    p.Rect(0, 0, u.x, u.y, Paint::Vertical(0, Hex(0x3A4FB8), u.y, Hex(0x1C2460)));
}

// The smaller side sets the radius, so the dot stays whole when the units are not square.
void DrawLoadingSpeck(Painter& p) {
    const Vec2 u = p.units();
    p.Circle(u * 0.5f, std::min(u.x, u.y) * 0.5f, Paint::Solid(kWhite));
}

// Places and sizes are in a fixed 1080 by 1920 space, not in any painter's units, so the caller
// has to map them. The second hash argument differs for x, y and size so that the three do not
// move together. A hash of 0.5 gives a size of 1080 * 0.004 = 4.32.
std::vector<Speck> LoadingSpecks() {
    const Vec2 screen{1080, 1920};
    std::vector<Speck> out;
    for (std::uint32_t i = 0; i < 70; ++i)
        out.push_back({{Hash01(i, 3) * screen.x, Hash01(i, 7) * screen.y},
                       screen.x * (0.002f + 0.004f * Hash01(i, 11))});
    return out;
}

// Drawn in fixed coordinates for the 520 by 300 units MenuDesignUnits gives this picture. The car
// faces right, and its parts are layered from the ground shadow up to the wheels.
void DrawTitleBeetle(Painter& p) {
    const Rgba body = kGold, dark = Hex(0xE8892A);
    p.Ellipse({262, 278}, 210, 16, Paint::Solid(Hex(0x101A40, 60)));
    // Speed lines behind it: it is off already.
    for (int i = 0; i < 3; ++i) {
        const float y = 120 + 40 * static_cast<float>(i);
        p.Line({6 + 10 * static_cast<float>(i), y}, {46 + 10 * static_cast<float>(i), y}, 10,
               Paint::Solid(Hex(0xFFFFFF, 200)));
    }
    // The car's outline grown by g: 7 for the ink and 0 for the body leaves a 7 unit border. The
    // roof's foot stays at y 180 because it is buried in the lower body, which spans 138 to 236.
    // Being one path, the two parts share a gradient with no seam.
    auto shell = [](float g) {
        Path s;
        s.MoveTo({80 - g, 180})
            .QuadTo({96 - g, 48 - g}, {262, 44 - g})
            .QuadTo({428 + g, 48 - g}, {452 + g, 180})
            .Close();
        s.RoundRect(62 - g, 138 - g, 430 + 2 * g, 98 + 2 * g, 44 + g);
        return s;
    };
    p.Fill(shell(7), kInk);
    p.Fill(shell(0), Paint::Vertical(44, Shade(body, 0.4f), 236, dark));
    // Side windows under the round roof, a pillar between them.
    Path back, front;
    back.MoveTo({128, 150}).QuadTo({140, 84}, {244, 76}).LineTo({244, 150}).Close();
    front.MoveTo({266, 76}).QuadTo({370, 82}, {398, 150}).LineTo({266, 150}).Close();
    // The ink surround goes under both panes and reaches 8 to 12 units past them. What stays bare
    // between x 244 and 266 is the pillar.
    p.Fill(Path()
               .MoveTo({118, 158})
               .QuadTo({130, 74}, {262, 66})
               .QuadTo({384, 72}, {410, 158})
               .Close(),
           kInk);
    // Both panes use the same gradient ends, so they read as one strip of glass.
    p.Fill(back, Paint::Vertical(76, Hex(0xBFE6FF), 150, Hex(0x4C86CC)));
    p.Fill(front, Paint::Vertical(76, Hex(0xBFE6FF), 150, Hex(0x4C86CC)));
    p.Polygon({{290, 86}, {312, 86}, {290, 140}, {276, 140}}, Paint::Solid(Hex(0xFFFFFF, 120)));
    p.Ellipse({200, 62}, 60, 10, Paint::Solid(Hex(0xFFFFFF, 120)));
    // Door line and handle, the lights at either end, the bumper.
    p.Line({262, 158}, {262, 222}, 4, Paint::Solid(Shade(dark, -0.2f)));
    p.RoundRect(276, 170, 34, 9, 4, Paint::Solid(Shade(dark, -0.3f)));
    p.Ellipse({470, 172}, 18, 22, Paint::Solid(kInk));
    p.Ellipse({470, 172}, 13, 17, Paint::Radial({466, 166}, 16, Hex(0xFFFDE8), Hex(0xFFE27A)));
    p.RoundRect(52, 156, 20, 34, 8, Paint::Solid(kInk));
    p.RoundRect(55, 160, 14, 26, 6, Paint::Solid(Hex(0xFF4A4A)));
    p.RoundRect(44, 214, 450, 20, 10, Paint::Vertical(214, Hex(0xE9EEF5), 234, Hex(0x9AA3B5)));
    // The wheels come last to cover the bumper and the lower edge of the body. Their discs shrink
    // from tyre to hub and must keep this order, or the larger would hide the smaller.
    for (const float x : {150.0f, 380.0f}) {
        p.Circle({x, 232}, 60, Paint::Solid(kInk));
        p.Circle({x, 232}, 48, Paint::Solid(Hex(0x2E2A36)));
        p.Circle({x, 232}, 24, Paint::Radial({x - 6, 226}, 26, Hex(0xE6EAF0), Hex(0x9AA3B5)));
        p.Circle({x, 232}, 7, Paint::Solid(kInk));
    }
}

void DrawPanel(Painter& p) {
    const Vec2 u = p.units();
    // Shadow and card are both 12 shorter than the picture, and the shadow starts 12 lower, so
    // neither is cut off at the bottom.
    p.RoundRect(0, 12, u.x, u.y - 12, 64, Paint::Solid(Hex(0x101A40, 70)));
    p.RoundRect(0, 0, u.x, u.y - 12, 64, Paint::Solid(Hex(0xFFFFFF, 245)));
    p.RoundRect(10, 10, u.x - 20, u.y - 32, 56,
                Paint::Vertical(10, Hex(0xFFFFFF), u.y, Hex(0xE8F0FB)));
}

void DrawPopupCard(Painter& p) {
    const Vec2 u = p.units();
    constexpr float kHeader = 190, kRadius = 64;
    DrawPanel(p);
    // The header is drawn kRadius too tall, down to y 264, so its lower rounding falls below
    // kHeader, where the white strip from 190 to 264 covers it. The picture must be at least 286
    // high, or that strip would run past the panel's inner face.
    p.RoundRect(10, 10, u.x - 20, kHeader + kRadius, kRadius - 8,
                Paint::Vertical(10, Hex(0x5AA8FF), kHeader, Hex(0x2F6FD8)));
    // Square the header's lower corners off with the card's own white.
    p.Rect(10, kHeader, u.x - 20, kRadius + 10, Paint::Solid(Hex(0xFFFFFF)));
    p.RoundRect(40, 22, u.x - 80, 60, 30, Paint::Solid(Hex(0xFFFFFF, 45)));
}

void DrawSettingsBar(Painter& p) {
    const Vec2 u = p.units();
    p.RoundRect(0, 0, u.x, u.y, u.y / 2, Paint::Solid(Hex(0x1E2A66, 120)));
    p.RoundRect(6, 6, u.x - 12, u.y - 12, u.y / 2 - 6, Paint::Solid(Hex(0xFFFFFF, 150)));
}

void DrawGear(Painter& p) {
    const Vec2 c{50, 50};
    // Disc and teeth form one path. The teeth start at radius 30, inside the disc, so no gap opens
    // at their roots. They must wind the same way as the disc, since Fill leaves out areas where
    // windings cancel. A grow of 2 puts the tooth corners at radius 50, the limit of the 100 unit
    // box.
    auto cog = [&](float grow) {
        Path g;
        g.Circle(c, 37 + grow);
        for (int i = 0; i < 8; ++i) {
            const float a = static_cast<float>(i) * engine::Pi / 4;
            const float half = 0.2f;
            g.Polygon({Polar(c, 30, a - half - 0.06f), Polar(c, 48 + grow, a - half),
                       Polar(c, 48 + grow, a + half), Polar(c, 30, a + half + 0.06f)});
        }
        return g;
    };
    p.Fill(cog(2), kInk);
    p.Fill(cog(-1.5f), Paint::Radial({42, 40}, 50, Hex(0xFFE58A), Hex(0xF0A020)));
    // The hole is painted on, not cut out, so whatever lies behind the gear does not show through
    // it.
    p.Circle(c, 17, Paint::Solid(kInk));
    p.Circle(c, 13, Paint::Solid(Hex(0x4A5070)));
    p.Circle({44, 30}, 8, Paint::Solid(Hex(0xFFFFFF, 110)));
}

void DrawRoundButton(Painter& p) {
    p.Circle({50, 53}, 48, Paint::Solid(Hex(0x101A40, 70)));
    p.Circle({50, 50}, 48, Paint::Solid(kInk));
    p.Circle({50, 50}, 44, Paint::Vertical(6, Hex(0xFFFFFF), 94, Hex(0xDCE6F5)));
}

void DrawMusicIcon(Painter& p) {
    const Rgba c = Hex(0x7B4FE0);
    p.Polygon({{40, 28}, {72, 20}, {72, 30}, {40, 38}}, Paint::Solid(c));
    p.Line({41, 30}, {41, 66}, 6, Paint::Solid(c));
    p.Line({71, 22}, {71, 58}, 6, Paint::Solid(c));
    p.Fill(Path().Ellipse({33, 67}, 11, 8, -0.35f), c);
    p.Fill(Path().Ellipse({63, 59}, 11, 8, -0.35f), c);
}

void DrawSoundIcon(Painter& p) {
    const Rgba c = kBlue;
    p.RoundRect(22, 40, 16, 22, 3, Paint::Solid(c));
    p.Polygon({{34, 40}, {54, 24}, {54, 78}, {34, 62}}, Paint::Solid(c));
    // Both arcs are centred on about 1.575 radians, a quarter turn, so they open to the right.
    // Their bands cover radii 9 to 15 and 20 to 26.
    p.Fill(Arc({54, 51}, 12, 6, 0.75f, 2.4f), c);
    p.Fill(Arc({54, 51}, 23, 6, 0.7f, 2.45f), c);
}

// A phone shaking: its body upright between two short waves either side.
void DrawVibrationIcon(Painter& p) {
    const Rgba c = kOrange;
    p.RoundRect(36, 22, 28, 56, 6, Paint::Solid(c));
    p.RoundRect(40, 28, 20, 40, 2, Paint::Solid(kWhite));
    p.Circle({50, 73}, 2.5f, Paint::Solid(kWhite));
    for (const float side : {-1.0f, 1.0f}) {
        p.Line({50 + side * 22, 36}, {50 + side * 22, 64}, 5, Paint::Solid(c));
        p.Line({50 + side * 31, 42}, {50 + side * 31, 58}, 5, Paint::Solid(c));
    }
}

void DrawTrophyIcon(Painter& p) {
    const Paint gold = Paint::Vertical(20, Hex(0xFFE680), 80, Hex(0xE89A10));
    // The handles are mirrored by negating and swapping the angles, and go first so the cup covers
    // their inner ends.
    p.Fill(Arc({30, 40}, 12, 6, -3.3f, -0.3f), Hex(0xE0A020));
    p.Fill(Arc({70, 40}, 12, 6, 0.3f, 3.3f), Hex(0xE0A020));
    p.Fill(Path()
               .MoveTo({28, 22})
               .LineTo({72, 22})
               .QuadTo({72, 62}, {50, 64})
               .QuadTo({28, 62}, {28, 22})
               .Close(),
           gold);
    p.Rect(45, 62, 10, 12, gold);
    p.RoundRect(32, 72, 36, 10, 3, Paint::Solid(Hex(0x8A5A3A)));
    p.Fill(Path().Star({50, 40}, 10, 4.5f, 5), Hex(0xFFFFFF, 200));
}

void DrawInfoIcon(Painter& p) {
    p.Circle({50, 50}, 31, Paint::Vertical(19, Hex(0x5AA8FF), 81, Hex(0x2F6FD8)));
    p.Circle({50, 34}, 6, Paint::Solid(kWhite));
    p.RoundRect(44, 44, 12, 26, 4, Paint::Solid(kWhite));
    p.RoundRect(40, 66, 20, 6, 2, Paint::Solid(kWhite));
}

void DrawCartIcon(Painter& p) {
    const Rgba c = Hex(0x21A052);
    p.Line({16, 26}, {28, 26}, 6, Paint::Solid(c));
    p.Polygon({{26, 32}, {82, 32}, {74, 60}, {34, 60}}, Paint::Solid(c));
    p.Line({28, 28}, {36, 66}, 6, Paint::Solid(c));
    p.Line({36, 66}, {74, 66}, 6, Paint::Solid(c));
    p.Circle({40, 76}, 7, Paint::Solid(c));
    p.Circle({70, 76}, 7, Paint::Solid(c));
    for (const float x : {44.0f, 56.0f, 68.0f})
        p.Line({x, 38}, {x - 1, 54}, 3, Paint::Solid(Hex(0xFFFFFF, 170)));
}

void DrawMutedMark(Painter& p) {
    // The disc is translucent, so an icon under the mark is dimmed but still visible.
    p.Circle({50, 50}, 44, Paint::Solid(Hex(0x58607A, 150)));
    p.Line({26, 26}, {74, 74}, 18, Paint::Solid(kWhite));
    p.Line({26, 26}, {74, 74}, 10, Paint::Solid(kRed));
}

void DrawCloseButton(Painter& p) {
    p.Circle({50, 53}, 46, Paint::Solid(Hex(0x101A40, 70)));
    p.Circle({50, 50}, 46, Paint::Solid(Shade(kRed, -0.45f)));
    p.Circle({50, 50}, 41, Paint::Vertical(9, Shade(kRed, 0.3f), 91, Shade(kRed, -0.1f)));
    p.Line({34, 34}, {66, 66}, 11, Paint::Solid(kWhite));
    p.Line({66, 34}, {34, 66}, 11, Paint::Solid(kWhite));
}

void DrawSwipeIcon(Painter& p) {
    p.RoundRect(26, 44, 48, 12, 5, Paint::Solid(kBlue));
    // The triangle's base lies at x 28, 2 units inside the bar that starts at 26, so no gap shows
    // between them; the other end mirrors this.
    Triangle(p, {20, 50}, 16, kBlue, -engine::Pi / 2);
    Triangle(p, {80, 50}, 16, kBlue, engine::Pi / 2);
}

void DrawJumpIcon(Painter& p) {
    p.RoundRect(44, 38, 12, 44, 5, Paint::Solid(kGreen));
    Triangle(p, {50, 30}, 20, kGreen, 0);
    p.RoundRect(22, 84, 56, 6, 3, Paint::Solid(Hex(0x2B2540, 120)));
}

void DrawKeysIcon(Painter& p) {
    // x and y are the key's top left corner. The face is inset 2 at the top and sides but 4 at the
    // bottom, which gives the key its thickness.
    auto key = [&](float x, float y, float pointing) {
        p.RoundRect(x, y, 28, 26, 6, Paint::Solid(kInk));
        p.RoundRect(x + 2, y + 2, 24, 20, 5,
                    Paint::Vertical(y, Hex(0xFFFFFF), y + 22, Hex(0xD5DEEC)));
        Triangle(p, {x + 14, y + 12}, 6, kInk, pointing);
    };
    key(36, 24, 0);
    key(6, 54, -engine::Pi / 2);
    key(36, 54, engine::Pi);
    key(66, 54, engine::Pi / 2);
}

void DrawFlagIcon(Painter& p) {
    p.RoundRect(22, 14, 7, 74, 3, Paint::Solid(kInk));
    p.Rect(29, 18, 52, 36, Paint::Solid(kInk));
    // Only the white squares are drawn; the ink below shows as the dark ones. The 4 by 3 grid
    // measures 48 by 32.1 and leaves a border of about 2 inside the 52 by 36 cloth.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
            if ((row + col) % 2 == 0)
                p.Rect(31 + 12 * static_cast<float>(col), 20 + 10.7f * static_cast<float>(row), 12,
                       10.7f, Paint::Solid(kWhite));
}

void DrawPlayButton(Painter& p) {
    Raised(p, 0, 0, 600, 230, 106, kGreen);
    // 111 is the middle of the button's body, which Raised draws from y 4 to 218, not half of the
    // full height of 230.
    const Vec2 c{125, 111};
    p.Circle(c, 78, Paint::Solid(Shade(kGreen, -0.45f)));
    p.Circle(c, 72, Paint::Vertical(40, Hex(0xFFFFFF), 180, Hex(0xE3F5E8)));
    Triangle(p, c + Vec2{6, 0}, 42, Shade(kGreen, -0.1f), engine::Pi / 2);
}

void DrawWideButton(Painter& p) {
    Raised(p, 0, 0, 460, 160, 72, kGreen);
}

void DrawPadKey(Painter& p) {
    Raised(p, 0, 0, 260, 180, 40, Hex(0xF4F7FC));
}

void DrawEraseKey(Painter& p) {
    Raised(p, 0, 0, 260, 180, 40, kOrange);
    // A key that points back, with a cross on it.
    p.Polygon({{78, 86}, {112, 50}, {190, 50}, {190, 122}, {112, 122}}, Paint::Solid(kWhite));
    p.Line({128, 68}, {162, 104}, 10, Paint::Solid(Shade(kOrange, -0.2f)));
    p.Line({162, 68}, {128, 104}, 10, Paint::Solid(Shade(kOrange, -0.2f)));
}

void DrawConfirmKey(Painter& p) {
    Raised(p, 0, 0, 260, 180, 40, kGreen);
    p.Line({90, 88}, {118, 116}, 18, Paint::Solid(kWhite));
    p.Line({118, 116}, {174, 56}, 18, Paint::Solid(kWhite));
}

void DrawAgeField(Painter& p) {
    p.RoundRect(0, 0, 520, 190, 50, Paint::Solid(kInk));
    p.RoundRect(6, 6, 508, 178, 44, Paint::Solid(Hex(0xF3F8FF)));
    // A faint dark strip at the top, where Raised puts a light one, makes the field look sunk in.
    p.RoundRect(6, 6, 508, 26, 13, Paint::Solid(Hex(0x2B2540, 28)));
}

void DrawLoadingTrack(Painter& p) {
    const Vec2 u = p.units();
    p.RoundRect(0, 0, u.x, u.y, u.y / 2, Paint::Solid(Hex(0xFFFFFF, 230)));
    p.RoundRect(6, 6, u.x - 12, u.y - 12, u.y / 2 - 6, Paint::Solid(Hex(0x141A48)));
}

void DrawLoadingFill(Painter& p) {
    const Vec2 u = p.units();
    // The gradient spans this picture's own width, so both end colours appear at whatever width it
    // is drawn.
    p.RoundRect(0, 0, u.x, u.y, u.y / 2,
                Paint::Linear({0, 0}, Hex(0xFFE14D), {u.x, 0}, Hex(0x3CD37A)));
    p.RoundRect(u.y / 4, u.y * 0.15f, u.x - u.y / 2, u.y * 0.3f, u.y * 0.15f,
                Paint::Solid(Hex(0xFFFFFF, 110)));
}

// Gives the units in which pictures with fixed coordinates are laid out. These sizes must match
// the numbers in the drawing functions: the painter scales by target size over units, so a wrong
// entry would shrink, stretch or cut the picture. Names are compared exactly.
std::optional<engine::Vec2> MenuDesignUnits(std::string_view name) {
    constexpr std::string_view kIcons[] = {
        "gear",        "round_button", "icon_music", "icon_sound", "icon_vibration",
        "icon_trophy", "icon_info",    "icon_cart",  "muted_mark", "close_button",
        "icon_swipe",  "icon_jump",    "icon_keys",  "icon_flag"};
    for (const std::string_view icon : kIcons)
        if (icon == name) return engine::Vec2{100, 100};
    if (name == "pad_key" || name == "pad_key_erase" || name == "pad_key_confirm")
        return engine::Vec2{260, 180};
    if (name == "play_button") return engine::Vec2{600, 230};
    if (name == "wide_button") return engine::Vec2{460, 160};
    if (name == "age_field") return engine::Vec2{520, 190};
    if (name == "title_beetle") return engine::Vec2{520, 300};
    return std::nullopt;  // backdrops, panels and bars are drawn at the size asked
}

}  // namespace beetle::art

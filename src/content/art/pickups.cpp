// What the car picks up and the overlay's icons: diamonds of four colours and four shapes,
// the clock, the star, the countdown panel and the progress bar.
#include <cmath>

#include "content/art/pictures.h"

namespace beetle::art {
namespace {

// Traces the heart from its bottom tip up the left lobe, into the notch and down the right. `grow`
// moves the points outwards, so Heart(4) behind Heart(0) leaves an ink rim: the tip goes from y 80
// to 84 and the left side from x 10 to 6.
Path Heart(float grow) {
    Path h;
    h.MoveTo({45, 80 + grow})
        .QuadTo({8 - grow, 52}, {10 - grow, 32})
        .QuadTo({12 - grow, 8 - grow}, {30, 10 - grow})
        .QuadTo({42, 12 - grow}, {45, 24 - grow})
        .QuadTo({48, 12 - grow}, {60, 10 - grow})
        .QuadTo({78 + grow, 8 - grow}, {80 + grow, 32})
        .QuadTo({82 + grow, 52}, {45, 80 + grow})
        .Close();
    return h;
}

// Runs from the top tip down the right side and back up the left. `grow` must push outwards on
// each side, or the ink shape no longer surrounds the coloured one.
Path Drop(float grow) {
    Path d;
    d.MoveTo({45, 6 - grow})
        .QuadTo({58 + grow, 30}, {70 + grow, 48})
        .QuadTo({80 + grow, 84 + grow}, {45, 84 + grow})
        .QuadTo({10 - grow, 84 + grow}, {20 - grow, 48})
        .QuadTo({32 - grow, 30}, {45, 6 - grow})
        .Close();
    return d;
}

// Layers go from back to front: ink, body, facets, glint. The facets reuse corners of `outline`,
// so a corner moved there must be moved in them too. The triangle (34, 34), (56, 34), (45, 84) is
// left bare and shows the body's gradient.
void Gem(Painter& p, Rgba c) {
    const std::vector<Vec2> outline{{24, 12}, {66, 12}, {84, 34}, {45, 84}, {6, 34}};
    p.Polygon({{22, 8}, {68, 8}, {89, 34}, {45, 90}, {1, 34}}, Paint::Solid(kInk));
    p.Polygon(outline, Paint::Vertical(12, Shade(c, 0.3f), 84, Shade(c, -0.3f)));
    // Facets: the table on top and the pavilion's cuts.
    p.Polygon({{24, 12}, {66, 12}, {56, 34}, {34, 34}}, Paint::Solid(Shade(c, 0.45f)));
    p.Polygon({{6, 34}, {34, 34}, {45, 84}}, Paint::Solid(Shade(c, -0.15f)));
    p.Polygon({{56, 34}, {84, 34}, {45, 84}}, Paint::Solid(Shade(c, -0.35f)));
    p.Polygon({{28, 16}, {40, 16}, {34, 28}}, Paint::Solid(Hex(0xFFFFFF, 170)));
}

void Sparkle(Painter& p, Vec2 c, float r) {
    p.Fill(Path().Star(c, r, r * 0.28f, 4), Hex(0xFFFFFF, 230));
}

}  // namespace

void DrawDiamond(Painter& p, int colour) {
    switch (colour) {
        case 0:
            Gem(p, Hex(0xFF3355));
            break;
        case 1: {
            const Rgba c = Hex(0xB043F0);
            p.Fill(Heart(4), kInk);
            p.Fill(Heart(0), Paint::Radial({32, 28}, 60, Shade(c, 0.4f), Shade(c, -0.25f)));
            p.Ellipse({28, 26}, 9, 6, Paint::Solid(Hex(0xFFFFFF, 160)));
            break;
        }
        case 2: {
            const Rgba c = Hex(0x2ED35A);
            p.Fill(Drop(4), kInk);
            p.Fill(Drop(0), Paint::Radial({38, 50}, 44, Shade(c, 0.4f), Shade(c, -0.3f)));
            p.Ellipse({34, 56}, 6, 11, Paint::Solid(Hex(0xFFFFFF, 150)));
            break;
        }
        // Takes 3 and any number without a case. Star has no `grow`, so the rim comes from larger
        // radii, 46 and 21 behind 40 and 17.
        default: {
            const Rgba c = Hex(0x2F8CFF);
            p.Fill(Path().Star({45, 48}, 46, 21, 5), kInk);
            p.Fill(Path().Star({45, 48}, 40, 17, 5),
                   Paint::Radial({40, 38}, 42, Shade(c, 0.45f), Shade(c, -0.25f)));
            p.Fill(Path().Star({45, 48}, 16, 8, 5), Hex(0xFFFFFF, 90));
            break;
        }
    }
    Sparkle(p, {70, 18}, 10);
}

void DrawExtraTime(Painter& p) {
    const Vec2 c{42, 48};
    p.Circle(c, 38, Paint::Solid(kInk));
    p.Circle(c, 34, Paint::Solid(Hex(0x2F9BFF)));
    p.Circle(c, 27, Paint::Radial({36, 40}, 30, Hex(0xFFFFFF), Hex(0xE3F0FF)));
    // Twelve marks 30 degrees apart, clockwise from the top; i = 0, 3, 6 and 9 get the larger dot.
    for (int i = 0; i < 12; ++i) {
        const float a = static_cast<float>(i) * engine::Pi / 6;
        const Vec2 d{std::sin(a), -std::cos(a)};
        p.Circle(c + d * 22, i % 3 == 0 ? 2.6f : 1.5f, Paint::Solid(kInk));
    }
    p.Line(c, c + Vec2{0, -17}, 4, Paint::Solid(kInk));
    p.Line(c, c + Vec2{12, 6}, 4, Paint::Solid(kInk));
    // Drawn after the hands to cover the point where they meet.
    p.Circle(c, 3.5f, Paint::Solid(Hex(0xFF3B3B)));
    // The plus: more seconds.
    p.Circle({70, 20}, 18, Paint::Solid(kInk));
    p.Circle({70, 20}, 15, Paint::Solid(Hex(0x39D36A)));
    // Both bars are centred on the badge at (70, 20) and must be moved with it: 62 + 16 / 2 = 70,
    // 17 + 6 / 2 = 20.
    p.RoundRect(62, 17, 16, 6, 2, Paint::Solid(Hex(0xFFFFFF)));
    p.RoundRect(67, 12, 6, 16, 2, Paint::Solid(Hex(0xFFFFFF)));
}

void DrawStar(Painter& p) {
    // Set below the middle because a five-pointed star reaches further up than down: the ink spans
    // y from 84 - 78 = 6 to about 84 + 63 = 147.
    const Vec2 c{80, 84};
    p.Fill(Path().Star(c, 78, 36, 5), kInk);
    p.Fill(Path().Star(c, 70, 31, 5), Paint::Radial({70, 64}, 80, Hex(0xFFF3A0), Hex(0xFFB51F)));
    p.Fill(Path().Star({68, 66}, 22, 10, 5), Hex(0xFFFFFF, 110));
}

void DrawTimePanel(Painter& p) {
    p.RoundRect(0, 0, 280, 150, 36, Paint::Solid(Hex(0xFFFFFF, 235)));
    p.RoundRect(8, 8, 264, 134, 30, Paint::Vertical(8, Hex(0x4FB4FF), 142, Hex(0x2D6FD8)));
    p.RoundRect(18, 16, 244, 48, 24, Paint::Solid(Hex(0xFFFFFF, 50)));
    // A small clock at the left; the countdown's digits sit to its right.
    const Vec2 c{68, 75};
    p.Circle(c, 40, Paint::Solid(Hex(0xFFFFFF)));
    p.Circle(c, 33, Paint::Solid(Hex(0xFFF6D6)));
    p.Line(c, c + Vec2{0, -22}, 6, Paint::Solid(kInk));
    p.Line(c, c + Vec2{15, 8}, 6, Paint::Solid(kInk));
    p.Circle(c, 5, Paint::Solid(Hex(0xFF3B3B)));
}

void DrawProgressTrack(Painter& p) {
    p.RoundRect(0, 0, 36, 900, 18, Paint::Solid(Hex(0xFFFFFF, 220)));
    p.RoundRect(6, 6, 24, 888, 12, Paint::Solid(Hex(0x2B2540, 160)));
}

void DrawProgressFill(Painter& p) {
    // The same rectangle as the track's inner channel, so the two pictures line up when overlaid;
    // change both together.
    p.RoundRect(6, 6, 24, 888, 12, Paint::Vertical(6, Hex(0xFFE14D), 894, Hex(0x3CD37A)));
    p.RoundRect(10, 10, 7, 880, 4, Paint::Solid(Hex(0xFFFFFF, 120)));
}

}  // namespace beetle::art

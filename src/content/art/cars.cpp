// The Beetle, the traffic and the shadow under them, all seen from behind.
#include "content/art/pictures.h"

namespace beetle::art {
namespace {

// These two are shared by the drawings below, which keeps the edges and tyres of the Beetle and
// the traffic alike.
const Rgba kOutline = Hex(0x2B2540);
const Rgba kTyre = Hex(0x2E2A36);

// left is the left wheel's outer edge and right is the right wheel's, hence right - w. The
// Beetle's 16 and 154 with a width of 34 give wheels at 16 to 50 and 120 to 154, even about the
// middle at 85.
void Wheels(Painter& p, float left, float right, float top, float w, float h) {
    p.RoundRect(left, top, w, h, w * 0.35f, Paint::Solid(kTyre));
    p.RoundRect(right - w, top, w, h, w * 0.35f, Paint::Solid(kTyre));
}

// top and bottom only place the gradient's ends; the shape is the path's alone. Callers pass the
// window's own extent so that it shows the full range of blue.
void Glass(Painter& p, const Path& window, float top, float bottom) {
    p.Fill(window, Paint::Vertical(top, Hex(0x9FD8FF), bottom, Hex(0x3C6FB4)));
}

// A round light with a bright middle, so it reads as lit even when small.
void Light(Painter& p, Vec2 c, float r, Rgba colour) {
    p.Circle(c, r + 2.5f, Paint::Solid(kOutline));
    // The gradient's centre lies up and to the left of the light's, by 3.3 units each way for a
    // radius of 11, which puts the bright spot off centre.
    p.Circle(c, r,
             Paint::Radial(c - Vec2{r * 0.3f, r * 0.3f}, r * 1.2f, Shade(colour, 0.6f), colour));
}

}  // namespace

void DrawBeetle(Painter& p) {
    const Rgba body = Hex(0xFFC93C), dark = Hex(0xE8892A);
    // Wheels go first so that the body hides their tops. They reach down to 136 and the outline
    // ends at 124, which leaves 12 units of tyre showing.
    Wheels(p, 16, 154, 96, 34, 40);
    // Outline first, then the body a little inside it: a cartoon edge.
    Path outline;
    outline.Ellipse({85, 66}, 64, 58).RoundRect(6, 58, 158, 66, 28);
    p.Fill(outline, kOutline);
    Path shell;
    // Every measure is 4 units inside the outline's: radii 60 and 54 against 64 and 58, and a box
    // from 10 to 160 against 6 to 164. Changing one shape alone would make the edge uneven.
    shell.Ellipse({85, 66}, 60, 54).RoundRect(10, 62, 150, 58, 25);
    p.Fill(shell, Paint::Vertical(14, Shade(body, 0.35f), 120, dark));
    // The round roof's shine.
    p.Ellipse({64, 34}, 22, 9, Paint::Solid(Hex(0xFFFFFF, 120)));
    Path window;
    window.Ellipse({85, 50}, 36, 22);
    // The dark backing must be filled before the glass, which then leaves a rim of 3 units.
    p.Fill(Path().Ellipse({85, 50}, 39, 25), kOutline);
    Glass(p, window, 28, 72);
    p.Ellipse({74, 42}, 14, 5, Paint::Solid(Hex(0xFFFFFF, 140)));
    Light(p, {34, 88}, 11, Hex(0xFF3B3B));
    Light(p, {136, 88}, 11, Hex(0xFF3B3B));
    p.RoundRect(66, 86, 38, 16, 4, Paint::Solid(kOutline));
    p.RoundRect(68, 88, 34, 12, 3, Paint::Solid(Hex(0xFFFBEA)));
    p.RoundRect(12, 106, 146, 12, 6, Paint::Vertical(106, Hex(0xE9EEF5), 118, Hex(0x9AA3B5)));
    p.Line({60, 74}, {110, 74}, 3, Paint::Solid(Shade(dark, -0.15f)));
}

void DrawBeetleIcon(Painter& p) {
    p.Circle({40, 40}, 38, Paint::Solid(Hex(0xFFFFFF)));
    p.Circle({40, 40}, 34, Paint::Vertical(6, Hex(0x7FD3FF), 74, Hex(0x3C8EE0)));
    const Rgba body = Hex(0xFFC93C);
    p.RoundRect(16, 50, 10, 14, 4, Paint::Solid(kTyre));
    p.RoundRect(54, 50, 10, 14, 4, Paint::Solid(kTyre));
    Path shell;
    shell.Ellipse({40, 40}, 22, 20).RoundRect(13, 38, 54, 22, 10);
    p.Fill(shell, Paint::Vertical(20, Shade(body, 0.35f), 60, Hex(0xE8892A)));
    p.Ellipse({40, 34}, 13, 8, Paint::Solid(Hex(0x3C6FB4)));
    p.Circle({22, 48}, 4, Paint::Solid(Hex(0xFF3B3B)));
    p.Circle({58, 48}, 4, Paint::Solid(Hex(0xFF3B3B)));
}

void DrawEnemyCar(Painter& p, int look) {
    // roofTop and bodyTop are heights measured down from the picture's top, and roofInset is how
    // far the cabin is set in from each side, all in the 170 by 140 units of the car pictures.
    struct Look {
        Rgba body;
        float roofTop, roofInset, bodyTop, radius;
        bool roundLights;
    };
    constexpr int kLooks = 4;
    const Look looks[kLooks] = {
        {Hex(0x3D8BFF), 14, 18, 52, 14, false},  // a tall blue van
        {Hex(0x2FC46B), 50, 40, 70, 22, true},   // a low green sports car
        {Hex(0xB455E0), 30, 30, 62, 18, false},  // a purple saloon
        {Hex(0xFF7A3D), 22, 24, 58, 10, true},   // an orange jeep with a spare wheel
    };
    // Wraps a number outside the table. In C++ the remainder keeps the sign, so -1 stays -1,
    // adding 4 makes it 3, and the last row is used.
    const Look& l = looks[((look % kLooks) + kLooks) % kLooks];
    Wheels(p, 14, 156, 100, 32, 36);
    // Body and cabin as one outlined silhouette.
    auto cabin = [&](float grow) {
        // grow widens the cabin for the outline. For the van, grow 0 puts the roof from 26 to 144
        // and the feet from 8 to 162; grow 4 gives 22 to 148 and 0 to 170. The feet end 4 below
        // bodyTop, so the cabin overlaps the body without a gap.
        const float inset = l.roofInset - grow;
        return std::vector<Vec2>{{inset + 8, l.roofTop - grow},
                                 {170 - inset - 8, l.roofTop - grow},
                                 {170 - inset + 10 + grow, l.bodyTop + 4},
                                 {inset - 10 - grow, l.bodyTop + 4}};
    };
    Path outline;
    // The height is worked out from bodyTop so that the lower edge stays put: the outline ends at
    // 120 and the body at 116 for every look, however low the car is.
    outline.Polygon(cabin(4)).RoundRect(6, l.bodyTop - 4, 158, 124 - l.bodyTop, l.radius + 4);
    p.Fill(outline, kOutline);
    Path body;
    body.Polygon(cabin(0)).RoundRect(10, l.bodyTop, 150, 116 - l.bodyTop, l.radius);
    p.Fill(body, Paint::Vertical(l.roofTop, Shade(l.body, 0.3f), 120, Shade(l.body, -0.25f)));
    // The rear window follows the cabin, a little inside it.
    const float wt = l.roofTop + 6, wb = l.bodyTop - 2;
    Path window;
    window.Polygon({{l.roofInset + 14, wt},
                    {156 - l.roofInset, wt},
                    {164 - l.roofInset, wb},
                    {l.roofInset + 6, wb}});
    Glass(p, window, wt, wb);
    p.Polygon({{l.roofInset + 22, wt + 3},
               {l.roofInset + 34, wt + 3},
               {l.roofInset + 24, wb - 3},
               {l.roofInset + 14, wb - 3}},
              Paint::Solid(Hex(0xFFFFFF, 110)));
    // Lights and number plate hang from the body's top, while the bumper is fixed at 106. The
    // lowest body, at 70, puts the plate from 88 to 103, still just above it.
    const float ly = l.bodyTop + 22;
    if (l.roundLights) {
        Light(p, {32, ly}, 10, Hex(0xFF4040));
        Light(p, {138, ly}, 10, Hex(0xFF4040));
    } else {
        // The two boxes mirror each other about 85, 16 to 42 and 128 to 154, so moving one means
        // moving the other.
        p.RoundRect(16, ly - 10, 26, 18, 5, Paint::Solid(kOutline));
        p.RoundRect(18, ly - 8, 22, 14, 4,
                    Paint::Vertical(ly - 8, Hex(0xFFB0A0), ly + 6, Hex(0xE62E2E)));
        p.RoundRect(128, ly - 10, 26, 18, 5, Paint::Solid(kOutline));
        p.RoundRect(130, ly - 8, 22, 14, 4,
                    Paint::Vertical(ly - 8, Hex(0xFFB0A0), ly + 6, Hex(0xE62E2E)));
    }
    p.RoundRect(66, ly - 4, 38, 15, 3, Paint::Solid(Hex(0xFFFBEA)));
    p.RoundRect(12, 106, 146, 11, 5, Paint::Vertical(106, Hex(0xD9DEE8), 117, Hex(0x7E879A)));
    if (look == 1) p.RoundRect(20, l.roofTop - 10, 130, 9, 4, Paint::Solid(kOutline));  // spoiler
    if (look == 3) {  // the spare wheel on the tailgate
        p.Circle({85, l.bodyTop + 4}, 20, Paint::Solid(kTyre));
        p.Circle({85, l.bodyTop + 4}, 9, Paint::Solid(Hex(0xB8BFCC)));
    }
}

void DrawShadow(Painter& p) {
    // Stacked ellipses, each a little darker, give a soft edge in both directions.
    constexpr int kSteps = 10;
    for (int i = 0; i < kSteps; ++i) {
        // f runs from 1 down to 0.1 and never reaches 0. The largest ellipse spans 1 to 169 and 1
        // to 89, just inside the 170 by 90 units, and the middle lies under all ten layers while
        // the rim has only one.
        const float f = 1.0f - static_cast<float>(i) / kSteps;
        p.Ellipse({85, 45}, 84 * f, 44 * f, Paint::Solid(Hex(0x000000, 22)));
    }
}

}  // namespace beetle::art

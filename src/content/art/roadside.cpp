// What stands beside the road in each of the ten terrain sets, three kinds a set. Each stands
// on the bottom edge of its 300 x 400 picture, centred.
#include <cmath>

#include "content/art/pictures.h"

namespace beetle::art {
namespace {

const Rgba kBark = Hex(0x8A5A3B);

// Ink and bark both end at y 400, since (top - 4) + (404 - top) = 400, so the rim adds nothing
// below the foot.
void Trunk(Painter& p, float top, float width, Rgba bark = kBark) {
    p.RoundRect(150 - width / 2 - 4, top - 4, width + 8, 404 - top, width / 2, Paint::Solid(kInk));
    p.RoundRect(150 - width / 2, top, width, 400 - top, width / 2,
                Paint::Vertical(top, Shade(bark, 0.15f), 400, Shade(bark, -0.2f)));
}

// The trunk goes first so that the crown, which reaches down to y 245, covers its top at 220.
// Three circles in one path fill as a single shape with one gradient and no seams; `edge` repeats
// them 6 larger for the ink.
void RoundTree(Painter& p, Rgba leaves) {
    Trunk(p, 220, 36);
    Path crown;
    crown.Circle({150, 150}, 95).Circle({95, 200}, 60).Circle({205, 200}, 60);
    Path edge;
    edge.Circle({150, 150}, 101).Circle({95, 200}, 66).Circle({205, 200}, 66);
    p.Fill(edge, kInk);
    p.Fill(crown, Paint::Radial({120, 110}, 200, Shade(leaves, 0.3f), Shade(leaves, -0.25f)));
    p.Circle({120, 115}, 26, Paint::Solid(Hex(0xFFFFFF, 60)));
}

// Stacks three tiers from the top down, each lower one painted over the foot of the one above. At
// scale 1 they start at y 30, 120 and 210, and the widest ink reaches 148 to each side of x 150,
// just inside the picture.
void Pine(Painter& p, Rgba needles, bool snow, float scale = 1) {
    Trunk(p, 330, 30 * scale);
    for (int i = 0; i < 3; ++i) {
        // The last term lowers a smaller tree to meet its trunk, which starts at y 330 whatever
        // the scale: at 0.7 the tops are 108, 171 and 234 and the last tier ends at 339. Without
        // it that tier would end at 261.
        const float top = 30 + static_cast<float>(i) * 90 * scale + (1 - scale) * 260;
        const float half = (70 + static_cast<float>(i) * 35) * scale;
        const float bottom = top + 150 * scale;
        p.Polygon({{150, top - 8}, {150 + half + 8, bottom + 5}, {150 - half - 8, bottom + 5}},
                  Paint::Solid(kInk));
        p.Polygon({{150, top}, {150 + half, bottom}, {150 - half, bottom}},
                  Paint::Vertical(top, Shade(needles, 0.2f), bottom, Shade(needles, -0.2f)));
        // The cap is 0.4 of the tier in both height (60 of 150) and half-width, so its sides lie
        // on the tier's edges.
        if (snow)
            p.Polygon({{150, top},
                       {150 + half * 0.4f, top + 60 * scale},
                       {150 - half * 0.4f, top + 60 * scale}},
                      Paint::Solid(Hex(0xFFFFFF)));
    }
}

// The large ellipse reaches y 410, past the bottom edge at 400, so the rock is cut flat where it
// meets the ground.
void Rock(Painter& p, Rgba stone) {
    Path r;
    r.Ellipse({150, 340}, 120, 70).Ellipse({110, 300}, 60, 50).Ellipse({185, 310}, 55, 45);
    Path e;
    e.Ellipse({150, 340}, 126, 76).Ellipse({110, 300}, 66, 56).Ellipse({185, 310}, 61, 51);
    p.Fill(e, kInk);
    p.Fill(r, Paint::Vertical(250, Shade(stone, 0.25f), 400, Shade(stone, -0.25f)));
    p.Ellipse({110, 285}, 22, 12, Paint::Solid(Hex(0xFFFFFF, 70)));
}

void Cactus(Painter& p, Rgba green) {
    Path c;
    c.RoundRect(125, 90, 50, 310, 25)
        .RoundRect(60, 170, 36, 110, 18)
        .RoundRect(204, 130, 36, 120, 18);
    // The arms' bars end at x 150, inside the body, and share one path with it, so the joints show
    // no edge and the ink copy, 6 larger on each side, outlines the whole plant.
    c.RoundRect(60, 250, 90, 34, 17).RoundRect(150, 220, 90, 34, 17);
    Path e;
    e.RoundRect(119, 84, 62, 322, 31)
        .RoundRect(54, 164, 48, 122, 24)
        .RoundRect(198, 124, 48, 132, 24);
    e.RoundRect(54, 244, 102, 46, 23).RoundRect(144, 214, 102, 46, 23);
    p.Fill(e, kInk);
    p.Fill(c, Paint::Linear({120, 0}, Shade(green, 0.2f), {240, 0}, Shade(green, -0.2f)));
    p.Circle({150, 88}, 16, Paint::Solid(Hex(0xFF5C9A)));
}

void Snowman(Painter& p) {
    const Rgba snow = Hex(0xFFFFFF);
    // From the bottom up, so each ball overlaps the one below.
    for (const auto& [c, r] :
         {std::pair<Vec2, float>{{150, 330}, 72}, {{150, 220}, 54}, {{150, 130}, 40}}) {
        p.Circle(c, r + 5, Paint::Solid(kInk));
        p.Circle(c, r, Paint::Radial(c - Vec2{r * 0.3f, r * 0.3f}, r * 1.3f, snow, Hex(0xC9DAF0)));
    }
    p.Polygon({{150, 132}, {196, 140}, {150, 144}}, Paint::Solid(Hex(0xFF8A2B)));
    p.Circle({136, 120}, 6, Paint::Solid(kInk));
    p.Circle({164, 120}, 6, Paint::Solid(kInk));
    // Covers the join of head and body, which overlap from y 166 to 170, so it has to follow the
    // loop.
    p.RoundRect(104, 164, 92, 20, 10, Paint::Solid(Hex(0xE63946)));
    p.RoundRect(118, 60, 64, 44, 6, Paint::Solid(kInk));
    p.RoundRect(100, 96, 100, 12, 6, Paint::Solid(kInk));
}

// Dome and door are centred on the bottom edge, so just their upper halves fall inside the picture
// and they stand flat.
void Igloo(Painter& p) {
    Path dome;
    dome.Ellipse({150, 400}, 130, 130);
    p.Fill(Path().Ellipse({150, 400}, 136, 136), kInk);
    p.Fill(dome, Paint::Vertical(270, Hex(0xFFFFFF), 400, Hex(0xBFD4EE)));
    for (const float y : {310.0f, 350.0f})
        p.Rect(20, y, 260, 3, Paint::Solid(Hex(0x9FB4D6)));
    p.Fill(Path().Ellipse({150, 400}, 40, 55), kInk);
}

void Palm(Painter& p) {
    Path trunk;
    trunk.MoveTo({140, 400})
        .QuadTo({130, 250}, {170, 110})
        .LineTo({184, 114})
        .QuadTo({150, 250}, {166, 400})
        .Close();
    p.Fill(trunk, Paint::Solid(Hex(0xB07A4A)));
    for (int i = 0; i < 6; ++i) {
        const float a = -engine::Pi * 0.95f + static_cast<float>(i) * engine::Pi * 0.38f;
        // Scaling the sine by 0.7 flattens the fan and adding 0.5 lowers each tip by 60, so the
        // fronds droop: the first ends near (58, 157).
        const Vec2 tip = Vec2{177, 110} + Vec2{std::cos(a), std::sin(a) * 0.7f + 0.5f} * 120;
        p.Line({177, 110}, tip, 26, Paint::Solid(kInk));
        p.Line({177, 110}, tip, 18, Paint::Solid(Hex(0x3BBF5A)));
    }
    p.Circle({168, 122}, 12, Paint::Solid(Hex(0x7A4A2A)));
    p.Circle({186, 124}, 12, Paint::Solid(Hex(0x7A4A2A)));
}

void Umbrella(Painter& p) {
    p.Line({150, 110}, {150, 400}, 8, Paint::Solid(Hex(0xEFEFEF)));
    Path canopy;
    // The curve peaks halfway to its control point, at y 95, which hides the pole's top at 110.
    canopy.MoveTo({30, 170}).QuadTo({150, 20}, {270, 170}).Close();
    p.Fill(canopy, Hex(0xFF5C5C));
    // Starts an empty path, or the red canopy would be filled again in white. The shared control
    // point makes the stripe peak with the canopy.
    canopy = Path();
    canopy.MoveTo({110, 170}).QuadTo({150, 20}, {190, 170}).Close();
    p.Fill(canopy, Hex(0xFFFFFF));
    p.Ellipse({150, 392}, 120, 10, Paint::Solid(Hex(0x000000, 50)));
}

void Sandcastle(Painter& p) {
    const Rgba sand = Hex(0xF2C46B);
    p.Rect(60, 260, 180, 140, Paint::Solid(sand));
    p.Rect(110, 190, 80, 80, Paint::Solid(Shade(sand, 0.1f)));
    for (const float x : {60.0f, 90.0f, 120.0f, 150.0f, 180.0f, 210.0f})
        p.Rect(x, 244, 20, 20, Paint::Solid(sand));
    p.RoundRect(135, 330, 30, 70, 15, Paint::Solid(Hex(0x8A5A3B)));
    p.Line({150, 190}, {150, 120}, 4, Paint::Solid(kInk));
    p.Polygon({{150, 120}, {195, 135}, {150, 150}}, Paint::Solid(Hex(0xFF4D6D)));
}

void House(Painter& p, Rgba wall, Rgba roof, bool lit) {
    p.Rect(40, 200, 220, 200, Paint::Solid(kInk));
    p.Rect(46, 206, 208, 194, Paint::Solid(wall));
    // The roof comes after the walls to cover their top; its ink ends 8 lower than its colour,
    // which draws the eaves.
    p.Polygon({{20, 214}, {150, 90}, {280, 214}}, Paint::Solid(kInk));
    p.Polygon({{34, 206}, {150, 100}, {266, 206}}, Paint::Solid(roof));
    const Rgba glass = lit ? Hex(0xFFE27A) : Hex(0x8FD0FF);
    p.RoundRect(70, 240, 56, 50, 6, Paint::Solid(glass));
    p.RoundRect(174, 240, 56, 50, 6, Paint::Solid(glass));
    p.RoundRect(124, 310, 52, 90, 8, Paint::Solid(Shade(roof, -0.3f)));
}

void Tower(Painter& p, Rgba wall) {
    p.Rect(60, 40, 180, 360, Paint::Solid(kInk));
    p.Rect(66, 46, 168, 354, Paint::Vertical(46, Shade(wall, 0.15f), 400, Shade(wall, -0.15f)));
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 3; ++c)
            p.Rect(82 + static_cast<float>(c) * 52, 66 + static_cast<float>(r) * 46, 32, 28,
                   Paint::Solid(Hex(0x9FDCFF)));
}

void Lamp(Painter& p, bool glow) {
    // Painted first so the post and lamp stay in front; gradient and circle share the radius 70,
    // so the halo fades out at its edge.
    if (glow)
        p.Circle({150, 80}, 70, Paint::Radial({150, 80}, 70, Hex(0xFFE27A, 160), Hex(0xFFE27A, 0)));
    p.RoundRect(142, 80, 16, 320, 8, Paint::Solid(Hex(0x3A3F58)));
    p.RoundRect(120, 60, 60, 30, 12, Paint::Solid(Hex(0x3A3F58)));
    p.Circle({150, 90}, 18, Paint::Solid(Hex(0xFFF2A8)));
    p.RoundRect(128, 384, 44, 16, 6, Paint::Solid(Hex(0x3A3F58)));
}

void Pumpkin(Painter& p) {
    p.Fill(Path().Ellipse({150, 330}, 110, 72), kInk);
    // The middle rib comes last so that it overlaps both side ribs.
    for (const float dx : {-55.0f, 55.0f, 0.0f})
        p.Ellipse({150 + dx, 330}, 58, 66,
                  Paint::Radial({130 + dx, 300}, 90, Hex(0xFFB347), Hex(0xE8641E)));
    p.RoundRect(140, 236, 20, 36, 6, Paint::Solid(Hex(0x4E8A3A)));
}

void Mushroom(Painter& p) {
    p.RoundRect(115, 240, 70, 160, 30, Paint::Solid(Hex(0xFFF1DC)));
    Path cap;
    cap.MoveTo({30, 260}).QuadTo({150, 40}, {270, 260}).Close();
    p.Fill(cap, Hex(0xE63946));
    for (const Vec2 c :
         {Vec2{110, 190}, Vec2{180, 170}, Vec2{150, 230}, Vec2{220, 230}, Vec2{80, 240}})
        p.Circle(c, 16, Paint::Solid(Hex(0xFFFFFF)));
}

void DeadTree(Painter& p, Rgba wood) {
    p.Line({150, 400}, {150, 170}, 30, Paint::Solid(wood));
    p.Line({150, 260}, {80, 170}, 18, Paint::Solid(wood));
    p.Line({150, 220}, {220, 130}, 18, Paint::Solid(wood));
    p.Line({150, 170}, {130, 80}, 14, Paint::Solid(wood));
}

void Crystal(Painter& p, Rgba c) {
    p.Polygon({{150, 90}, {200, 260}, {150, 400}, {100, 260}},
              Paint::Vertical(90, Shade(c, 0.5f), 400, Shade(c, -0.2f)));
    p.Polygon({{70, 220}, {110, 320}, {80, 400}, {40, 320}}, Paint::Solid(Shade(c, 0.2f)));
    p.Polygon({{230, 200}, {265, 310}, {230, 400}, {195, 310}}, Paint::Solid(Shade(c, -0.1f)));
}

void Bush(Painter& p, Rgba leaves, Rgba flowers) {
    Path b;
    // The rectangle fills the gaps between the circles at the foot and gives the bush a flat base.
    b.Circle({100, 340}, 60).Circle({200, 340}, 60).Circle({150, 300}, 70).Rect(40, 340, 220, 60);
    p.Fill(b, Paint::Vertical(230, Shade(leaves, 0.2f), 400, Shade(leaves, -0.2f)));
    // Hash01 gets the same inputs on each call, so the flowers keep their places; odd ones sit 30
    // lower, as flower 1 at x 90 and y between 300 and 340.
    for (int i = 0; i < 9; ++i)
        p.Circle(
            {70 + static_cast<float>(i) * 20,
             270 + 40 * Hash01(static_cast<std::uint32_t>(i), 8) + static_cast<float>(i % 2) * 30},
            9, Paint::Solid(flowers));
}

}  // namespace

void DrawRoadside(Painter& p, int terrain, int kind) {
    // Both numbers wrap, and adding the divisor handles negatives because % keeps the sign:
    // terrain -1 becomes 9, kind 4 becomes 1. Terrain 3 with kind 2 gives 3 * 3 + 2 = 11, the
    // igloo.
    switch ((((terrain % 10) + 10) % 10) * 3 + (((kind % 3) + 3) % 3)) {
        case 0:
            return RoundTree(p, Hex(0x5DCB4F));
        case 1:
            return Bush(p, Hex(0x4FB548), Hex(0xFFE14D));
        case 2:
            return House(p, Hex(0xFFF1DC), Hex(0xE85D4A), false);
        case 3:
            return Pine(p, Hex(0x2F8F4E), false);
        case 4:
            return Pine(p, Hex(0x3FA35A), false, 0.7f);
        case 5:
            return Mushroom(p);
        case 6:
            return Cactus(p, Hex(0x4CAF50));
        case 7:
            return Rock(p, Hex(0xD9A066));
        case 8:
            return DeadTree(p, Hex(0xB08A5A));
        case 9:
            return Snowman(p);
        case 10:
            return Pine(p, Hex(0x2F7F5E), true);
        case 11:
            return Igloo(p);
        case 12:
            return Palm(p);
        case 13:
            return Umbrella(p);
        case 14:
            return Sandcastle(p);
        case 15:
            return House(p, Hex(0xFFD6A5), Hex(0x4F6BD8), false);
        case 16:
            return Lamp(p, false);
        case 17:
            return Tower(p, Hex(0xB9C3D9));
        case 18:
            return RoundTree(p, Hex(0xF08A24));
        case 19:
            return Pumpkin(p);
        case 20:
            return RoundTree(p, Hex(0xD8452F));
        case 21:
            return Rock(p, Hex(0xC8643A));
        case 22:
            return Cactus(p, Hex(0x6A9F45));
        case 23:
            return Bush(p, Hex(0xA8844A), Hex(0xFF8A5C));
        case 24:
            return Rock(p, Hex(0x4A3A44));
        case 25:
            return DeadTree(p, Hex(0x3A2E36));
        case 26:
            return Crystal(p, Hex(0xFF5A1F));
        case 27:
            // This set alone has a glowing lamp and a house with lit windows.
            return Lamp(p, true);
        case 28:
            return House(p, Hex(0x5A6590), Hex(0x2E3560), true);
        // Reached by 29 alone, as the wrapped index runs from 0 to 29; an eleventh set would need
        // this made a case and the 10s above raised.
        default:
            return Pine(p, Hex(0x23305C), false);
    }
}

}  // namespace beetle::art

// The ride's pause: the round control beside the countdown with its two bars, and the disc
// the big count of the resume stands on. The number itself is the UI's.
#include "content/art/pictures.h"

namespace beetle::art {
namespace {}  // namespace

void DrawPauseButton(Painter& p) {
    // The countdown panel's blue, so the two read as one group.
    const Vec2 c{60, 58};
    p.Circle({60, 63}, 56, Paint::Solid(Hex(0x101A40, 70)));
    p.Circle(c, 56, Paint::Solid(kInk));
    p.Circle(c, 50, Paint::Vertical(8, Hex(0x8FC8FF), 108, Hex(0x2F6FE8)));
    p.Ellipse({60, 30}, 34, 14, Paint::Solid(Hex(0xFFFFFF, 80)));
    p.RoundRect(35, 32, 20, 54, 6, Paint::Solid(kInk));
    p.RoundRect(65, 32, 20, 54, 6, Paint::Solid(kInk));
    p.RoundRect(39, 36, 12, 46, 4, Paint::Solid(kWhite));
    p.RoundRect(69, 36, 12, 46, 4, Paint::Solid(kWhite));
}

void DrawCountDisc(Painter& p) {
    // Dark enough that a white number reads over sky and road alike.
    const Vec2 c{220, 220};
    p.Circle(c, 214, Paint::Solid(Hex(0x2B2540, 200)));
    p.Circle(c, 196, Paint::Radial({190, 170}, 260, Hex(0x4A3F7A, 220), Hex(0x1C1733, 220)));
    p.Ellipse({220, 96}, 120, 40, Paint::Solid(Hex(0xFFFFFF, 36)));
}

}  // namespace beetle::art

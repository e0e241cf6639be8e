#include "content/art/app_icon.h"

#include <cmath>

#include "content/art/art_book.h"
#include "content/art/painter.h"

namespace beetle::art {

namespace {

constexpr float Units = 100;
constexpr float Horizon = 50;

// The menu's sky over a meadow and the road running to the horizon, in 100 units a side.
void PaintRoadScene(Painter& p) {
    p.Rect(0, 0, Units, Horizon + 1, Paint::Vertical(0, Hex(0x2F86E0), Horizon, Hex(0xBFE8FF)));
    p.Circle({78, 30}, 9, Paint::Solid(Hex(0xFFF6C8, 80)));
    p.Circle({78, 30}, 6, Paint::Radial({78, 30}, 6, Hex(0xFFFBE8), Hex(0xFFE27A)));
    p.Rect(0, Horizon, Units, Units - Horizon,
           Paint::Vertical(Horizon, Hex(0x7CC65E), Units, Hex(0x4E9B40)));
    const float vanish = Units / 2;
    auto at = [&](float lane, float t) {  // lane -1..1 across, t 0 (far) .. 1 (near)
        const float half = 2 + 56 * t;
        return Vec2{vanish + lane * half, Horizon + (Units - Horizon) * t};
    };
    p.Polygon({at(-1, 0), at(1, 0), at(1, 1), at(-1, 1)},
              Paint::Vertical(Horizon, Hex(0x9AA0B0), Units, Hex(0x4F5566)));
    for (const float side : {-1.0f, 1.0f})
        p.Polygon({at(side * 0.95f, 0), at(side, 0), at(side, 1), at(side * 0.92f, 1)},
                  Paint::Solid(Hex(0xF4F6FA)));
    for (int k = 0; k < 5; ++k) {
        const float t0 = std::pow(static_cast<float>(k) / 5, 2.0f) + 0.02f;
        const float t1 = t0 + 0.07f * (0.4f + static_cast<float>(k) / 5);
        p.Polygon({at(-0.03f, t0), at(0.03f, t0), at(0.03f, t1), at(-0.03f, t1)},
                  Paint::Solid(Hex(0xFFFFFF, 210)));
    }
}

void Paste(engine::Pixmap& onto, const engine::Pixmap& picture, int x0, int y0) {
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            onto.Blend(x0 + x, y0 + y, picture.At(x, y));
}

}  // namespace

engine::Pixmap PaintAppIcon(int side, IconShape shape) {
    engine::Pixmap icon(side, side);
    Painter scene(icon, {Units, Units});
    PaintRoadScene(scene);

    // The car from behind, on the near road; in the maskable kind inside the middle 80 %
    // circle, where every launcher's mask leaves it whole.
    const float width = static_cast<float>(side) * (shape == IconShape::Rounded ? 0.7f : 0.56f);
    const float height = width * 140 / 170;
    const auto car = DrawPicture("beetle", {width, height});
    const float bottom = static_cast<float>(side) * (shape == IconShape::Rounded ? 0.9f : 0.8f);
    // Its shadow first, as the ride lays it under the car.
    const auto shadow = DrawPicture("shadow", {width, width * 90 / 170});
    Paste(icon, *shadow, static_cast<int>(std::lround((static_cast<float>(side) - width) / 2)),
          static_cast<int>(std::lround(bottom - static_cast<float>(shadow->height()) * 0.6f)));
    Paste(icon, *car, static_cast<int>(std::lround((static_cast<float>(side) - width) / 2)),
          static_cast<int>(std::lround(bottom - height)));

    if (shape == IconShape::Rounded) {
        // Keeps what a rounded square covers, clear outside it.
        engine::Pixmap mask(side, side);
        Painter(mask, {Units, Units})
            .RoundRect(0, 0, Units, Units, 22, Paint::Solid(Hex(0xFFFFFF)));
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                engine::Rgba c = icon.At(x, y);
                c.a = static_cast<std::uint8_t>((c.a * mask.At(x, y).a + 127) / 255);
                icon.Set(x, y, c);
            }
    }
    return icon;
}

}  // namespace beetle::art

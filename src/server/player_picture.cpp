/*
 * Draws a disc, then a car on a pixmap of its own, blends the car over the disc and encodes the
 * result as PNG. The first byte of the id's SHA-256 sets the disc's hue and the second the car, so
 * a change to either use repaints existing players.
 */
#include "server/player_picture.h"

#include <algorithm>

#include "content/art/color.h"
#include "content/art/painter.h"
#include "content/art/pictures.h"
#include "platform/render/png_writer.h"
#include "server/digest.h"

namespace server {
namespace {

using beetle::art::Rgba;

// A bright, not too pale colour from a hue in [0, 1).
Rgba FromHue(float hue) {
    // The hue circle has six sectors; x rises and falls between 0 and 1 across them. Hue 0.25
    // gives h 1.5 and x 0.5, so red 0.5, green 1, blue 0, and channels 145, 230, 60.
    const float h = hue * 6;
    const float x = 1 - std::abs(h - 2 * static_cast<float>(static_cast<int>(h / 2)) - 1);
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(h) % 6) {
        case 0:
            r = 1, g = x;
            break;
        case 1:
            r = x, g = 1;
            break;
        case 2:
            g = 1, b = x;
            break;
        case 3:
            g = x, b = 1;
            break;
        case 4:
            r = x, b = 1;
            break;
        default:
            r = 1, b = x;
            break;
    }
    auto channel = [](float v) { return static_cast<std::uint8_t>(60 + v * 170); };
    return {channel(r), channel(g), channel(b), 255};
}

}  // namespace

std::string PaintPlayerPicture(const std::string& id) {
    const Digest draw = Sha256(id);
    const int side = PlayerPictureSide;
    engine::Pixmap picture(side, side);
    {
        beetle::art::Painter p(picture, {100, 100});
        // Dividing by 256 rather than 255 keeps the hue below 1.
        const Rgba disc = FromHue(static_cast<float>(draw[0]) / 256.0f);
        p.Circle({50, 50}, 50,
                 beetle::art::Paint::Vertical(0, beetle::art::Shade(disc, 0.25f), 100,
                                              beetle::art::Shade(disc, -0.2f)));
    }
    // The car in its own units (170 by 140), on the disc's lower middle.
    const int carWidth = side * 3 / 4;
    const int carHeight = carWidth * 140 / 170;
    engine::Pixmap car(carWidth, carHeight);
    {
        beetle::art::Painter p(car, {170, 140});
        beetle::art::DrawEnemyCar(p, draw[1] % 4);
    }
    // With a side of 128 the car is 96 by 79, placed at 16, 33, which leaves 16 pixels below it.
    const int left = (side - carWidth) / 2;
    const int top = side - carHeight - side / 8;
    for (int y = 0; y < carHeight; ++y) {
        for (int x = 0; x < carWidth; ++x)
            picture.Blend(left + x, top + y, car.At(x, y));
    }
    const auto png = engine::EncodePng(picture);
    return std::string(png.begin(), png.end());
}

}  // namespace server

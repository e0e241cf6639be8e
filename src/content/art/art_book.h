// The game's pictures by name: draws the one asked for at the asked size (big backdrops
// coarser, capped at MaxPixmapSide). It keeps nothing; callers share what it returns.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/pixmap.h"

namespace beetle::art {

inline constexpr int MaxPixmapSide = 1024;
// The road's texture is square and a power of two, so the GPU may repeat it.
inline constexpr int RoadTextureSide = 256;

// The pixmap size for a picture asked at `size`: the same, or scaled down to fit the cap.
engine::Vec2 PixmapSizeFor(engine::Vec2 size);

// A picture the ride scene asks for, at the size (in pixels) it asks.
struct PictureRequest {
    std::string name;
    float w, h;
};

// Every picture of the ride scene: the set that is drawn when the ride is first shown.
std::vector<PictureRequest> RidePictures();

// A speck of light on the loading cover: its centre from the screen's top left and its
// radius, in units of the 1080x1920 reference.
struct Speck {
    engine::Vec2 centre;
    float radius;
};
// The cover's specks. The cover stretches a narrow strip of its gradient over the screen and
// draws each speck as a small "loading_speck" picture, so it needs no screen-sized picture.
std::vector<Speck> LoadingSpecks();

// The land beside the road under a terrain set (0 to 9): the set's nearest ground, so the
// roadside stands on what the backdrop shows (snow under the snowy set, sand by the sea).
engine::Color LandColor(int terrain);

// Nothing for a name the game has no picture for. "road" ignores `size` and `density`. Below
// a density of 1 the picture is drawn that much smaller (a screen that shows it so).
std::optional<engine::Pixmap> DrawPicture(std::string_view name, engine::Vec2 size,
                                          float density = 1);

}  // namespace beetle::art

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

// Nothing for a name the game has no picture for. "road" ignores `size`.
std::optional<engine::Pixmap> DrawPicture(std::string_view name, engine::Vec2 size);

}  // namespace beetle::art

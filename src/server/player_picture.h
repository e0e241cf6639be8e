// A player's profile picture, painted by the game's art painter from the player's id alone:
// one of the road's cars on a disc of a colour drawn from the id, as a PNG. The same id
// paints the same bytes, so its ETag is the bytes' hash. It keeps no pictures.
#pragma once

#include <string>

namespace server {

inline constexpr int PlayerPictureSide = 128;

std::string PaintPlayerPicture(const std::string& id);

}  // namespace server

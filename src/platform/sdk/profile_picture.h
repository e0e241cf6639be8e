// The small picture a stand-in player profile downloads: a head and shoulders on a coloured
// disc, the colours taken from the player's id so each player keeps the same picture.
#pragma once

#include <string_view>

#include "platform/render/pixmap.h"

namespace engine::sdk {

Pixmap ProfilePicture(std::string_view playerId, int size = 64);

}  // namespace engine::sdk

// The display names a new player starts with: two words of the game's road (a colour or a
// mood, then a car or a creature), at most 20 characters. It draws no random number itself.
#pragma once

#include <cstdint>
#include <string>

namespace server {

std::string NameFromWords(std::uint64_t draw);

}  // namespace server

// The menu's line under the title: the best score in the player's words, once the result
// screen has counted a finished ride on this device. It reads the store; it shows nothing.
#pragma once

#include <optional>
#include <string>

namespace beetle {

// "Best score: 145038" ("En iyi skor: 145038"), or nothing before the first finished ride.
std::optional<std::string> BestScoreLine();

}  // namespace beetle

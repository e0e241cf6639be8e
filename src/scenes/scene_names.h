// The game's scenes by name: the age gate, the menu and the ride.
#pragma once

namespace beetle {

inline constexpr const char* AgeSelectSceneName = "AgeSelectScene";
inline constexpr const char* OpeningSceneName = "OpeningScene";
inline constexpr const char* MainSceneName = "MainScene";

}  // namespace beetle

// The swipe directions the detector reports, and the compass vectors they are judged against
// (screen orientation: x to the right, y up; the diagonals are not normalised).
#pragma once

#include "platform/core/math.h"

namespace beetle {

enum class Swipe {
    None = 0,
    Up = 1,
    Down = 2,
    Left = 3,
    Right = 4,
    UpLeft = 5,
    UpRight = 6,
    DownLeft = 7,
    DownRight = 8
};

struct CardinalDirection {
    static constexpr engine::Vec2 Up{0, 1};
    static constexpr engine::Vec2 Down{0, -1};
    static constexpr engine::Vec2 Right{1, 0};
    static constexpr engine::Vec2 Left{-1, 0};
    static constexpr engine::Vec2 UpRight{1, 1};
    static constexpr engine::Vec2 UpLeft{-1, 1};
    static constexpr engine::Vec2 DownRight{1, -1};
    static constexpr engine::Vec2 DownLeft{-1, -1};
};

const char* SwipeName(Swipe s);

}  // namespace beetle

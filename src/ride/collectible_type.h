// The kinds of pick-up on the road: four diamond colours and the five-second clock.
// Only the kinds and their names for the trace; what a pick-up is worth lives elsewhere.
#pragma once

namespace beetle {

enum class CollectibleType {
    DiamondRed = 0,
    DiamondPurple = 1,
    DiamondGreen = 2,
    DiamondBlue = 3,
    ExtraTime5 = 4,
};

inline constexpr int DiamondColourCount = 4;

const char* CollectibleTypeName(CollectibleType type);

}  // namespace beetle

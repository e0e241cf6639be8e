/*
 * Maps each pick-up kind to a fixed name, with a fallback for unlisted values.
 */
#include "ride/collectible_type.h"

namespace beetle {

const char* CollectibleTypeName(CollectibleType type) {
    switch (type) {
        case CollectibleType::DiamondRed:
            return "DiamondRed";
        case CollectibleType::DiamondPurple:
            return "DiamondPurple";
        case CollectibleType::DiamondGreen:
            return "DiamondGreen";
        case CollectibleType::DiamondBlue:
            return "DiamondBlue";
        case CollectibleType::ExtraTime5:
            return "ExtraTime5";
    }
    // Reached only by a value outside the five kinds, such as a cast 5.
    return "Unknown";
}

}  // namespace beetle

/*
 * Maps each dependency check result to a string literal, so callers may keep the pointer and must
 * not free it.
 */
#include "platform/sdk/dependency_status.h"

namespace engine::sdk {

const char* DependencyStatusName(DependencyStatus status) {
    // Without a default label, compilers that warn about unhandled enumerators can flag a newly
    // added status.
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdateRequired:
            return "UnavailableUpdateRequired";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        // Shares the final return with values outside the enumerators, such as a cast 99, so the
        // result is never null.
        case DependencyStatus::UnavailableOther:
            break;
    }
    return "UnavailableOther";
}

}  // namespace engine::sdk

// What the app platform's dependency check finds: everything available, or one of the ways
// in which something is not. Each has a name for the log.
#pragma once

namespace engine::sdk {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther,
};

const char* DependencyStatusName(DependencyStatus status);

}  // namespace engine::sdk

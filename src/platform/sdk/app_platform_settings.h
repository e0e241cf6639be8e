// How the stand-in app platform behaves: what its dependency check finds. A struct the
// game, a test or the command line sets.
#pragma once

#include "platform/sdk/dependency_status.h"

namespace engine::sdk {

struct AppPlatformSettings {
    DependencyStatus dependencyStatus = DependencyStatus::Available;
};

}  // namespace engine::sdk

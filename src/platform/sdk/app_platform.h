// The mobile app platform's calls as game code makes them: the analytics collection switch,
// the asynchronous dependency check, and the default app instance, whose first reading
// starts crash reporting. Reaches the current engine's stand-in.
#pragma once

#include "platform/sdk/app_platform_backend.h"
#include "platform/sdk/dependency_status.h"
#include "platform/sdk/operation.h"

namespace engine::sdk {

struct Analytics {
    static void SetAnalyticsCollectionEnabled(bool enabled);
    static bool IsAnalyticsCollectionEnabled();
};

struct AppPlatform {
    // The callbacks added to it run once, on the frame loop's thread, after the check.
    static Operation<DependencyStatus> CheckAndFixDependenciesAsync();
    static const App& DefaultInstance();
    static bool HasDefaultInstance();
    // The stand-in itself: settings and crash reporting, for tests.
    static AppPlatformBackend& Backend();
};

}  // namespace engine::sdk

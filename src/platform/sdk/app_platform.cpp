/*
 * Forwards the static analytics and app calls to the backend in the current engine's SDK hub,
 * looked up again on each call, so no state is held here and the calls follow whichever engine is
 * current.
 */
#include "platform/sdk/app_platform.h"

#include "platform/core/engine.h"
#include "platform/sdk/sdk_hub.h"

namespace engine::sdk {

AppPlatformBackend& AppPlatform::Backend() {
    return Engine::Current().sdk().appPlatform();
}

void Analytics::SetAnalyticsCollectionEnabled(bool enabled) {
    AppPlatform::Backend().SetAnalyticsCollectionEnabled(enabled);
}
bool Analytics::IsAnalyticsCollectionEnabled() {
    return AppPlatform::Backend().analyticsCollectionEnabled();
}

Operation<DependencyStatus> AppPlatform::CheckAndFixDependenciesAsync() {
    return Backend().CheckAndFixDependenciesAsync();
}
const App& AppPlatform::DefaultInstance() {
    return Backend().DefaultInstance();
}
bool AppPlatform::HasDefaultInstance() {
    return Backend().HasDefaultInstance();
}

}  // namespace engine::sdk

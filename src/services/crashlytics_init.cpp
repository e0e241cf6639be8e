/*
 * Settles analytics from the stored age before asking for the dependency check, whose answer
 * either makes the app instance or is logged as an error.
 */
#include "services/crashlytics_init.h"

#include <string>

#include "platform/core/log.h"
#include "platform/sdk/app_platform.h"
#include "platform/store/pref_store.h"
#include "scenes/age_verifier.h"

namespace beetle {

namespace sdk = engine::sdk;

void CrashlyticsInit::Start() {
    const int age = engine::Prefs::GetInt(AgeVerifier::UserAgeKey, 0);
    // Older players keep the platform's own default.
    if (age <= OldestChild) sdk::Analytics::SetAnalyticsCollectionEnabled(false);
    sdk::AppPlatform::CheckAndFixDependenciesAsync().OnCompleted(
        &CrashlyticsInit::DependenciesChecked);
}

void CrashlyticsInit::DependenciesChecked(sdk::DependencyStatus status) {
    if (status == sdk::DependencyStatus::Available) {
        sdk::AppPlatform::DefaultInstance();
        return;
    }
    std::string line = DependencyError;
    // Puts the status name in place of the three characters {0}. The text must contain them:
    // otherwise find returns npos and replace throws.
    line.replace(line.find("{0}"), 3, sdk::DependencyStatusName(status));
    engine::Log::Error(line);
}

}  // namespace beetle

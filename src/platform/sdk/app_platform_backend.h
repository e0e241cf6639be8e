// The stand-in mobile app platform: the analytics collection switch, the dependency check
// (answering on a later frame through the answer queue), and the default app instance,
// whose first reading starts crash reporting. Game code reaches it through the Analytics and
// AppPlatform facades. The options hold the account's key: nothing here logs them.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/account_source.h"
#include "platform/sdk/app_platform_settings.h"
#include "platform/sdk/crash_reporting.h"
#include "platform/sdk/dependency_status.h"
#include "platform/sdk/operation.h"

namespace engine {
class Dispatcher;
}

namespace engine::sdk {

class AnswerQueue;

struct AppOptions {
    std::string appId;
    std::string projectId;
    std::string apiKey;
};

struct App {
    std::string name;
    AppOptions options;
};

class AppPlatformBackend {
  public:
    AppPlatformBackend(AnswerQueue& answers, std::shared_ptr<Dispatcher> dispatcher,
                       AccountSource& account, AppPlatformSettings settings,
                       std::filesystem::path dataFolder);
    AppPlatformBackend(const AppPlatformBackend&) = delete;
    AppPlatformBackend& operator=(const AppPlatformBackend&) = delete;

    AppPlatformSettings& settings() { return settings_; }

    void SetAnalyticsCollectionEnabled(bool enabled) { analyticsEnabled_ = enabled; }
    bool analyticsCollectionEnabled() const { return analyticsEnabled_; }

    // Completes once, on the frame loop's thread, with what the check found.
    Operation<DependencyStatus> CheckAndFixDependenciesAsync();

    // Made on the first call, which starts the platform's services, crash reporting among them.
    const App& DefaultInstance();
    bool HasDefaultInstance() const { return app_.has_value(); }
    // Null until the default instance exists.
    const CrashReporting* crashReporting() const { return crashReporting_.get(); }

  private:
    AnswerQueue& answers_;
    AccountSource& account_;
    AppPlatformSettings settings_;
    std::filesystem::path folder_;
    bool analyticsEnabled_ = true;
    std::optional<App> app_;
    std::unique_ptr<CrashReporting> crashReporting_;
};

}  // namespace engine::sdk

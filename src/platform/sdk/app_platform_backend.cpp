#include "platform/sdk/app_platform_backend.h"

#include <utility>

#include "platform/core/dispatcher.h"
#include "platform/core/log.h"
#include "platform/sdk/answer_queue.h"

namespace engine::sdk {

AppPlatformBackend::AppPlatformBackend(AnswerQueue& answers, std::shared_ptr<Dispatcher>,
                                       AccountSource& account, AppPlatformSettings settings,
                                       std::filesystem::path dataFolder)
    : answers_(answers), account_(account), settings_(settings), folder_(std::move(dataFolder)) {}

Operation<DependencyStatus> AppPlatformBackend::CheckAndFixDependenciesAsync() {
    OperationSource<DependencyStatus> source;
    Operation<DependencyStatus> operation = source.operation();
    const DependencyStatus found = settings_.dependencyStatus;
    // The check's answer comes on a later frame through the answer queue, as every stand-in's
    // does, so that a ride's recording names the frame it reached (a worker's answer would
    // land in whichever frame the worker happened to finish).
    answers_.Schedule(0, [source, found] { source.Complete(found); });
    return operation;
}

const App& AppPlatformBackend::DefaultInstance() {
    if (app_) return *app_;
    app_ = App{"[DEFAULT]",
               {account_.Get().appPlatformAppId, account_.Get().appPlatformProjectId,
                account_.Get().appPlatformApiKey}};
    crashReporting_ = std::make_unique<CrashReporting>(folder_);
    return *app_;
}

}  // namespace engine::sdk

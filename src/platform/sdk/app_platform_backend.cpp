#include "platform/sdk/app_platform_backend.h"

#include <utility>

#include "platform/core/dispatcher.h"
#include "platform/core/log.h"
#include "platform/sdk/answer_queue.h"

namespace engine::sdk {

AppPlatformBackend::AppPlatformBackend(AnswerQueue& answers, std::shared_ptr<Dispatcher> dispatcher,
                                       AccountSource& account, AppPlatformSettings settings,
                                       std::filesystem::path dataFolder)
    : answers_(answers),
      dispatcher_(std::move(dispatcher)),
      account_(account),
      settings_(settings),
      folder_(std::move(dataFolder)) {}

AppPlatformBackend::~AppPlatformBackend() {
    for (auto& w : workers_)
        if (w.joinable()) w.join();
}

Operation<DependencyStatus> AppPlatformBackend::CheckAndFixDependenciesAsync() {
    OperationSource<DependencyStatus> source;
    Operation<DependencyStatus> operation = source.operation();
    const DependencyStatus found = settings_.dependencyStatus;
#ifdef __EMSCRIPTEN__
    // The browser build has no threads: the check answers on a later frame all the same.
    answers_.Schedule(0, [source, found] { source.Complete(found); });
#else
    // The check runs off the frame loop, as the platform's does; only its answer comes back,
    // through the dispatcher, which the worker keeps alive even if the engine goes first.
    workers_.emplace_back([dispatcher = dispatcher_, source = std::move(source), found]() mutable {
        dispatcher->Post([source = std::move(source), found] { source.Complete(found); });
    });
#endif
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

#include "platform/backend/headless/headless_runner.h"

#include <cstdio>

#include "platform/backend/stop_signals.h"
#include "platform/core/engine.h"
#include "platform/core/language_tag.h"
#include "platform/store/data_folder.h"
#include "platform/store/file_store.h"

namespace engine {

std::string SystemLanguageOf(const HeadlessOptions& options) {
    return options.language ? LanguageOfTag(*options.language)
                            : LanguageOfLocale(EnvironmentLocale());
}

void RouteLog(Engine& engine, const HeadlessOptions& options,
              const std::filesystem::path& dataFolder) {
    engine.log().echoPlainLines = options.verbose;
    engine.log().KeepInFile(dataFolder / LogFileName);
}

int RunHeadless(const HeadlessOptions& options) {
    const StopSignals stopSignals;
    EngineSetup setup;
    setup.seed = options.seed;
    setup.device.platform = "headless";
    setup.device.systemLanguage = SystemLanguageOf(options);
    const std::filesystem::path dataFolder =
        options.dataDir ? std::filesystem::path(*options.dataDir) : DefaultDataFolder();
    setup.store = std::make_unique<FileStore>(dataFolder);
    setup.sdk = options.sdk;
    setup.sdk.dataFolder = dataFolder;
    Engine engine(std::move(setup));
    RouteLog(engine, options, dataFolder);
    if (options.setup) options.setup(engine);
    int exitCode = 0;
    long ran = 0;
    while (ran < options.frames) {
        if (const int signal = stopSignals.Caught()) {
            exitCode = StopSignals::ExitCode(signal);
            break;
        }
        if (options.beforeFrame) {
            if (const HeadlessControl c = options.beforeFrame(engine); c.stop) {
                exitCode = c.exitCode;
                break;
            }
        }
        engine.Frame(options.step);
        ++ran;
        if (options.afterFrame) {
            if (const HeadlessControl c = options.afterFrame(engine); c.stop) {
                exitCode = c.exitCode;
                break;
            }
        }
    }
    // Whatever ended the run, the game's state is kept as it was at the end.
    engine.prefs().Save();
    std::fprintf(options.summaryOnStderr ? stderr : stdout,
                 "beetle: %ld frames, %.2f s of game time, scene '%s'\n", ran, engine.time().time,
                 engine.ActiveSceneName().c_str());
    return exitCode;
}

}  // namespace engine

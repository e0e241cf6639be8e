#include "platform/backend/headless/headless_runner.h"

#include <cstdio>

#include "platform/core/engine.h"
#include "platform/store/data_folder.h"
#include "platform/store/file_store.h"

namespace engine {

int RunHeadless(const HeadlessOptions& options) {
    EngineSetup setup;
    setup.seed = options.seed;
    setup.device.platform = "headless";
    setup.store = std::make_unique<FileStore>(
        options.dataDir ? std::filesystem::path(*options.dataDir) : DefaultDataFolder());
    Engine engine(std::move(setup));
    if (options.setup) options.setup(engine);
    for (long i = 0; i < options.frames; ++i)
        engine.Frame(options.step);
    engine.prefs().Save();
    std::printf("beetle: %ld frames, %.2f s of game time, scene '%s'\n", options.frames,
                engine.time().time, engine.ActiveSceneName().c_str());
    return 0;
}

}  // namespace engine

#include "app/app_main.h"

#include <chrono>
#include <cstdio>

#include "app/driver/driven_run.h"
#include "app/driver/game_trace.h"
#include "app/driver/scene_check.h"
#include "app/driver/script_parser.h"
#include "app/flags.h"
#include "content/game_scenes.h"
#include "platform/core/engine.h"

namespace beetle {

namespace {

int BadCommandLine(const std::string& message) {
    std::fprintf(stderr, "beetle: %s\n", message.c_str());
    return 2;
}

}  // namespace

int RunApp(const std::vector<std::string>& args, const AppAdditions& additions) {
    const FlagResult parsed = ParseFlags(args);
    if (!parsed.error.empty()) return BadCommandLine(parsed.error);
    const Flags& flags = parsed.flags;
    if (flags.help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }

    DrivenRun run;
    run.registerScenes = [&additions](engine::Engine& e) {
        RegisterGameScenes(e);
        for (const auto& [name, build] : additions.scenes)
            e.RegisterScene(name, build);
    };
    run.startScene = flags.scene.value_or(MainSceneName);
    if (std::string error = CheckStartScene(run.registerScenes, run.startScene); !error.empty())
        return BadCommandLine(error);
    if (flags.script) {
        ScriptParse script = LoadScript(*flags.script);
        if (!script.error.empty()) {
            // "script FILE:LINE: ..." or "script FILE: cannot be read", already.
            std::fprintf(stderr, "%s\n", script.error.c_str());
            return 2;
        }
        run.script = std::move(script.script);
    }

    // Until the window lands, every run is a headless one.
    run.frames = flags.frames;
    run.step = flags.step;
    run.seed = flags.seed.value_or(
        static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    run.dataDir = flags.dataDir;
    run.traceTarget = flags.trace;
    run.autoplay = flags.autoplay;
    run.trace = GameTraceProviders();
    // A caller's providers come last and replace a game provider of the same name.
    run.trace.Merge(additions.trace);
    return RunDriven(std::move(run));
}

}  // namespace beetle

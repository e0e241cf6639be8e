#include "app/driver/driven_run.h"

#include <cstdio>
#include <limits>

#include "app/driver/script_player.h"
#include "app/driver/trace_writer.h"
#include "platform/backend/headless/headless_runner.h"
#include "platform/core/engine.h"

namespace beetle {

using engine::HeadlessControl;

int RunDriven(DrivenRun run) {
    std::optional<TraceWriter> trace;
    if (run.traceTarget) {
        std::string error;
        trace = TraceWriter::Open(*run.traceTarget, std::move(run.trace), error);
        if (!trace) {
            std::fprintf(stderr, "beetle: %s\n", error.c_str());
            return 2;
        }
    }
    std::optional<ScriptPlayer> player;
    if (run.script) player.emplace(std::move(*run.script), !run.frames);

    engine::HeadlessOptions options;
    // With a script and no frame count, the script says when the run is over.
    options.frames =
        run.frames.value_or(player ? std::numeric_limits<long>::max() : FramesWithoutScript);
    options.step = run.step;
    options.seed = run.seed;
    options.dataDir = run.dataDir;
    options.summaryOnStderr = trace && trace->toStandardOutput();
    options.setup = [&](engine::Engine& e) {
        if (run.registerScenes) run.registerScenes(e);
        e.LoadScene(run.startScene);
    };
    options.beforeFrame = [&](engine::Engine& e) {
        if (!player) return HeadlessControl::Continue();
        switch (player->BeforeFrame(e)) {
            case ScriptPlayer::Next::Run:
                return HeadlessControl::Continue();
            case ScriptPlayer::Next::Finished:
                return HeadlessControl::Stop(0);
            case ScriptPlayer::Next::Failed:
                break;
        }
        std::fprintf(stderr, "%s\n", player->failure().c_str());
        return HeadlessControl::Stop(3);
    };
    options.afterFrame = [&](engine::Engine& e) {
        if (trace) trace->WriteFrame(e);
        if (!player || !player->quitAfterFrame()) return HeadlessControl::Continue();
        if (trace) trace->Flush();
        return HeadlessControl::Stop(0);
    };

    int exitCode = engine::RunHeadless(options);
    if (trace && !trace->Flush()) {
        std::fprintf(stderr, "beetle: writing the trace to '%s' failed\n", trace->target().c_str());
        if (exitCode == 0) exitCode = 3;
    }
    return exitCode;
}

}  // namespace beetle

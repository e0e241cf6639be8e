#include "platform/backend/run_loop.h"

#include <cstdio>

#include "platform/backend/stop_signals.h"
#include "platform/core/engine.h"
#include "platform/replay/ride_recorder.h"

namespace engine {

RunSession::RunSession(Engine& engine, RunHost& host, const HeadlessOptions& options,
                       const StopSignals& stopSignals)
    : engine_(engine), host_(host), options_(options), stopSignals_(stopSignals) {
    // In every frame from the first, so that a ride the game begins is recorded from its own.
    RideRecorder::Of(engine_);
}

void RunSession::FollowFocus() {
    const bool paused = host_.Paused();
    if (paused == paused_) return;
    paused_ = paused;
    engine_.SetFocused(!paused);
}

bool RunSession::Step() {
    if (ended_) return false;
    if (ran_ >= options_.frames) return End(exitCode_);
    if (const int signal = stopSignals_.Caught()) return End(StopSignals::ExitCode(signal));
    if (!host_.Poll(engine_)) return End(exitCode_);
    FollowFocus();
    if (paused_) {
        host_.WhilePaused();
        return true;  // the time away comes as one long delta, which the engine clamps
    }
    const double delta = host_.BeginFrame(engine_);
    if (options_.beforeFrame) {
        if (const HeadlessControl c = options_.beforeFrame(engine_); c.stop) return End(c.exitCode);
    }
    engine_.Frame(delta);
    ++ran_;
    bool stop = false;
    if (options_.afterFrame) {
        if (const HeadlessControl c = options_.afterFrame(engine_); c.stop) {
            exitCode_ = c.exitCode;
            stop = true;
        }
    }
    const bool last = stop || ran_ >= options_.frames;
    if (const int failed = host_.Present(engine_, last)) exitCode_ = failed;
    return last ? End(exitCode_) : true;
}

int RunSession::Run() {
    while (Step()) {
    }
    return exitCode_;
}

bool RunSession::End(int exitCode) {
    ended_ = true;
    exitCode_ = exitCode;
    // Whatever ended the run, the game's state is kept as it was at the end.
    engine_.prefs().Save();
    std::fprintf(options_.summaryOnStderr ? stderr : stdout,
                 "beetle: %ld frames, %.2f s of game time, scene '%s'\n", ran_, engine_.time().time,
                 engine_.ActiveSceneName().c_str());
    return false;
}

}  // namespace engine

/*
 * Plays one run: it opens the trace, builds the optional drivers, hands them to the frame loop as
 * callbacks and turns the outcome into an exit code. Before a frame the script acts first and
 * autoplay second, as they share one pointer. After a frame the trace is written before the checks
 * that may stop the run, so a frame that ends it there is still recorded. The callbacks refer to
 * RunDriven's local variables, so the loop has to finish within that call.
 */
#include "app/driver/driven_run.h"

#include <cstdio>
#include <limits>

#include "app/driver/autoplay.h"
#include "app/driver/autoplay_pointer_share.h"
#include "app/driver/autoplay_ride_end.h"
#include "app/driver/script_player.h"
#include "app/driver/trace_writer.h"
#include "platform/backend/headless/headless_runner.h"
#include "platform/core/engine.h"
#include "ride/ride_recording_mark.h"
#include "scenes/mute_setting.h"
#include "scenes/scene_names.h"

namespace beetle {

using engine::HeadlessControl;

namespace {
// Each ride of a several-ride run is steered this long, then left to run out of time.
constexpr double RideSteerSeconds = 60;
}  // namespace

// The returned function owns its copy of registerScenes, so it stays usable after the caller's own
// copy is gone.
std::function<void(engine::Engine&, engine::Engine&)> WatchedRideScenes(
    std::function<void(engine::Engine&)> registerScenes) {
    return [registerScenes = std::move(registerScenes)](engine::Engine& ride, engine::Engine& run) {
        // The switches change nothing but what is heard, so the ride plays as recorded.
        KeepMuteChoices(run.prefs(), ride.prefs());
        if (registerScenes) registerScenes(ride);
        ride.LoadScene(MainSceneName);
    };
}

int RunDriven(DrivenRun run) {
    return RunDriven(std::move(run), engine::RunHeadless);
}

int RunDriven(DrivenRun run, const std::function<int(const engine::HeadlessOptions&)>& headless) {
    // Checked before the trace is opened, so a refused run leaves the trace target untouched.
    if (!run.window && !headless) {
        std::fprintf(stderr, "beetle: this build runs in its window only\n");
        return 2;
    }
    std::optional<TraceWriter> trace;
    if (run.traceTarget) {
        std::string error;
        trace = TraceWriter::Open(*run.traceTarget, std::move(run.trace), error);
        if (!trace) {
            std::fprintf(stderr, "beetle: %s\n", error.c_str());
            return 2;
        }
    }
    std::optional<Autoplay> autoplay;
    std::optional<PointerShare> pointerShare;
    std::optional<RideEndWatch> rideEnd;
    if (run.autoplay) {
        autoplay.emplace(run.step, run.offers);
        // Has to be built while run.script still holds its contents; further down the script is
        // moved into the player.
        pointerShare.emplace(run.script ? &*run.script : nullptr, run.step,
                             Autoplay::GestureFrames());
        // Without a frame count, the ride says when the run is over.
        if (!run.frames)
            rideEnd.emplace(run.rides ? RideEndWatch::Mode::Rides : RideEndWatch::Mode::OneRide);
        // Sits inside the autoplay block, and the check after each frame asks for autoplay too, so
        // a ride count without autoplay has no effect.
        if (run.rides) autoplay->PlayRides(true, RideSteerSeconds);
    }
    int ridesPlayed = 0;
    bool homeward = false;  // the rides are played; the driver goes back to the menu
    std::optional<ScriptPlayer> player;
    // The script's end finishes the run only when neither a frame count nor autoplay decides that.
    if (run.script) player.emplace(std::move(*run.script), !run.frames && !autoplay);

    engine::HeadlessOptions options;
    // With a script or autoplay and no frame count, they say when the run is over.
    options.frames = run.frames.value_or(
        player || autoplay || run.window ? std::numeric_limits<long>::max() : FramesWithoutScript);
    options.step = run.step;
    options.seed = run.seed;
    options.dataDir = run.dataDir;
    options.sdk = run.sdk;
    // Set after the whole SDK setup is copied, since that copy would otherwise overwrite it.
    options.sdk.ads = run.ads;
    // A trace on standard output must not be mixed with other text, so the summary moves to
    // standard error; the ride lines below follow the same rule.
    options.summaryOnStderr = trace && trace->toStandardOutput();
    options.language = run.language;
    options.verbose = run.verbose;
    // A window can play recorded rides (the game's "watch best ride", --replay) in engines of
    // their own.
    options.rideScenes = WatchedRideScenes(run.registerScenes);
    options.rideRules = RideRecordingMark::RulesVersion;
    options.replayFirst = run.replay;
    options.setup = [&](engine::Engine& e) {
        // Registration comes first because the start scene is one of the scenes it registers.
        if (run.registerScenes) run.registerScenes(e);
        e.LoadScene(run.startScene);
    };
    options.beforeFrame = [&](engine::Engine& e) {
        if (player) {
            switch (player->BeforeFrame(e)) {
                case ScriptPlayer::Next::Run:
                    break;
                case ScriptPlayer::Next::Finished:
                    return HeadlessControl::Stop(0);
                case ScriptPlayer::Next::Failed:
                    // The run stops before this frame is played, so the trace ends with the frame
                    // before the failed action.
                    std::fprintf(stderr, "%s\n", player->failure().c_str());
                    return HeadlessControl::Stop(3);
            }
        }
        // After the script, which has the pointer first.
        if (autoplay) autoplay->BeforeFrame(e, pointerShare->AutoplayMayStart(e));
        return HeadlessControl::Continue();
    };
    options.afterFrame = [&](engine::Engine& e) {
        if (trace) trace->WriteFrame(e);
        // Asked after the frame and not before it, so the frame in which the script quits is still
        // played and traced.
        if (player && player->quitAfterFrame()) {
            if (trace) trace->Flush();
            return HeadlessControl::Stop(0);
        }
        if (autoplay && run.rides) {
            if (const auto ride = autoplay->TakeFinishedRide()) {
                ++ridesPlayed;
                std::FILE* out = trace && trace->toStandardOutput() ? stderr : stdout;
                std::fprintf(out, "%s\n", RideLine(ridesPlayed, *ride).c_str());
                std::fflush(out);
                // With 3 rides asked for, the third finished ride only sends the driver home. The
                // run goes on until the menu is at rest, so the way back is played and traced as
                // well.
                if (ridesPlayed >= *run.rides) {
                    autoplay->ReturnToMenu();
                    homeward = true;
                }
            }
            if (homeward && AutoplayFlow::AtRestInMenu(e)) {
                std::fprintf(stderr, "beetle: autoplay: %d rides played, back at the menu\n",
                             ridesPlayed);
                return HeadlessControl::Stop(0);
            }
        }
        // Comes after the ride count, so when the driver reaches the menu in the same frame as the
        // pause limit, the run is reported as played to its end.
        if (rideEnd) {
            if (const auto why = rideEnd->AfterFrame(e)) {
                std::fprintf(stderr, "beetle: autoplay: %s\n", why->c_str());
                return HeadlessControl::Stop(0);
            }
        }
        return HeadlessControl::Continue();
    };

    int exitCode = run.window ? run.window(options) : headless(options);
    // This last flush brings out write errors that would otherwise pass unnoticed. A failed write
    // turns only a 0 into 3; another code is kept because it names an earlier cause.
    if (trace && !trace->Flush()) {
        std::fprintf(stderr, "beetle: writing the trace to '%s' failed\n", trace->target().c_str());
        if (exitCode == 0) exitCode = 3;
    }
    return exitCode;
}

}  // namespace beetle

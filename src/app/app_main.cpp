/*
 * Turns the command line into one run and returns its exit code. A recording goes to the window's
 * replayFile; anything else becomes a DrivenRun, filled field by field from the parsed flags and
 * handed to RunDriven with the window's headless runner. Bad flags, an unusable start scene or a
 * broken script print to stderr and return 2 before a run is started. The window's refuse, open,
 * http and replayFile are tested before they are called, so a build may leave them unset; headless
 * is passed on untested.
 */
#include "app/app_main.h"

#include <chrono>
#include <cstdio>

#include "app/driver/driven_run.h"
#include "app/driver/game_trace.h"
#include "app/driver/ride_replay_run.h"
#include "app/driver/scene_check.h"
#include "app/driver/script_parser.h"
#include "app/flags.h"
#include "content/game_scenes.h"
#include "platform/backend/headless/headless_runner.h"
#include "platform/core/engine.h"
#include "platform/sdk/ad_network_settings.h"

namespace beetle {

namespace {

// Returns the exit code so that a check can report its message and leave RunApp in one statement.
int BadCommandLine(const std::string& message) {
    std::fprintf(stderr, "beetle: %s\n", message.c_str());
    return 2;
}

// The ad network of a run. A player at a window closes a full-screen ad with its close
// control; nobody sits at a headless or autoplayed run, so there the viewer watches each one
// to its end and closes it, and the run goes on.
engine::sdk::AdNetworkSettings AdNetworkFor(AdsBehaviour behaviour, bool personAtWindow) {
    engine::sdk::AdNetworkSettings ads;
    ads.viewer =
        personAtWindow ? engine::sdk::AdViewer::Person : engine::sdk::AdViewer::WatchesToEnd;
    // The settings start at their defaults, so Fill changes nothing here and each other behaviour
    // changes a single field.
    switch (behaviour) {
        case AdsBehaviour::Fill:
            break;
        case AdsBehaviour::NoFill:
            ads.fill = false;
            break;
        case AdsBehaviour::FailShow:
            ads.failToShow = true;
            break;
        case AdsBehaviour::NotReady:
            ads.adaptersReady = false;
            break;
    }
    return ads;
}

}  // namespace

// Leaves open, http and refuse unset. RunApp takes the missing open to mean that even a plain
// --replay is played by replayFile.
ProgramWindow WindowOfNone() {
    ProgramWindow window;
    window.headless = engine::RunHeadless;
    window.replayFile = RunReplay;
    return window;
}

int RunApp(const std::vector<std::string>& args, const AppAdditions& additions,
           const ProgramWindow& window) {
    const FlagResult parsed = ParseFlags(args);
    if (!parsed.error.empty()) return BadCommandLine(parsed.error);
    const Flags& flags = parsed.flags;
    if (flags.help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }

    // A replay in the window is the window's; a build without one replays headless.
    if (flags.verify || (flags.replay && (flags.headless || !window.open))) {
        // The window's own refusal is asked for first, so its message wins over the flag clashes
        // checked below.
        if (window.refuse) {
            if (std::string refused = window.refuse(flags); !refused.empty())
                return BadCommandLine(refused);
        }
        if (flags.verify && flags.replay)
            return BadCommandLine("--verify and --replay exclude each other");
        if (flags.autoplay || flags.script || flags.rides || flags.scene || flags.frames)
            return BadCommandLine(
                "a replay takes its frames from the recording: no --autoplay, --script, "
                "--rides, --scene or --frames");
        ReplayRun replay;
        // The branch is entered only with one of the two flags set, and the check above has ruled
        // out both, so the one read here has a value.
        replay.path = flags.verify ? *flags.verify : *flags.replay;
        replay.verify = static_cast<bool>(flags.verify);
        replay.traceTarget = flags.trace;
        replay.trace = GameTraceProviders();
        replay.trace.Merge(additions.trace);
        if (!window.replayFile) return BadCommandLine("this build plays no recording file");
        return window.replayFile(std::move(replay));
    }

    // From here on, a set flags.replay means a window that can open and no --headless; other
    // replays have returned above.
    DrivenRun run;
    // Holds additions by reference, and RunDriven receives this function inside run, so the
    // caller's additions must live until RunApp returns.
    run.registerScenes = [&additions](engine::Engine& e) {
        RegisterGameScenes(e);
        for (const auto& [name, build] : additions.scenes)
            e.RegisterScene(name, build);
    };
    run.startScene = flags.scene.value_or(AgeSelectSceneName);
    // Checks the name against the same registration the run will use, so a scene added by the
    // caller is accepted as a start scene too.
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

    if (flags.rides && !flags.autoplay) return BadCommandLine("--rides needs --autoplay");
    if (flags.replay && (flags.autoplay || flags.script))
        return BadCommandLine("--replay takes its input from the recording alone");
    if (flags.screenshot && (flags.headless || !flags.frames))
        return BadCommandLine("--screenshot needs the window and --frames N");
    if (window.refuse) {
        if (std::string refused = window.refuse(flags); !refused.empty())
            return BadCommandLine(refused);
    }
    run.trace = GameTraceProviders();
    // A caller's providers come last and replace a game provider of the same name.
    run.trace.Merge(additions.trace);
    // The trace must be fully merged before this call, because open receives it. With --headless,
    // run.window stays empty and personAtWindow below comes out false.
    if (window.open && !flags.headless) run.window = window.open(flags, run.trace);
    run.frames = flags.frames;
    run.step = flags.step;
    // Without --seed, the clock's tick count is the seed, so separate runs normally get different
    // ones.
    run.seed = flags.seed.value_or(
        static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    run.dataDir = flags.dataDir;
    run.language = flags.language;
    run.verbose = flags.verbose;
    run.sdk.gameServices.signInSucceeds = flags.signInSucceeds;
    if (flags.server) run.sdk.serverUrl = *flags.server;
    if (window.http) run.sdk.http = window.http();
    run.traceTarget = flags.trace;
    run.autoplay = flags.autoplay;
    run.offers = flags.acceptOffers ? OfferChoice::Accept : OfferChoice::Decline;
    run.rides = flags.rides;
    run.replay = flags.replay;
    // Read only after run.window has been set above. A window with --autoplay still gives false:
    // the ads are then watched to their end and the rating card does not wait for a person.
    const bool personAtWindow = static_cast<bool>(run.window) && !flags.autoplay;
    run.ads = AdNetworkFor(flags.ads.value_or(AdsBehaviour::Fill), personAtWindow);
    // The rating card waits for the player's own close, too.
    run.sdk.review.personDismisses = personAtWindow;
    return RunDriven(std::move(run), window.headless);
}

}  // namespace beetle

// One run as the command line asks for it: the scenes registered and the start scene
// loaded before the first frame, the script and the autoplay driver before each frame and the
// trace written after it. Flags and script files are read elsewhere; this only runs.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/driver/autoplay_taps.h"
#include "app/driver/script.h"
#include "app/driver/trace_providers.h"
#include "platform/sdk/ad_network_settings.h"
#include "platform/sdk/sdk_setup.h"

namespace engine {
class Engine;
struct HeadlessOptions;
}  // namespace engine

namespace beetle {

struct DrivenRun {
    // Without it: the end of the ride with autoplay, else the script's end, else 600 frames.
    std::optional<long> frames;
    double step = 1.0 / 60.0;
    std::uint64_t seed = 1;
    std::optional<std::string> dataDir;
    engine::sdk::SdkSetup sdk;  // how the SDK stand-ins behave
    std::function<void(engine::Engine&)> registerScenes;
    std::string startScene;  // registered by registerScenes
    std::optional<Script> script;
    bool autoplay = false;  // the ride plays itself (it shares the pointer with a script)
    OfferChoice offers = OfferChoice::Decline;  // what the autoplay does at the offer
    engine::sdk::AdNetworkSettings ads;         // how the stand-in ad network behaves
    // With autoplay: play this many rides, replaying from each result screen, one line each
    // on standard output (standard error when the trace goes there), then end the run.
    std::optional<int> rides;
    std::optional<std::string> language;     // a language tag in place of the system's
    bool verbose = false;                    // the log's plain lines on standard error too
    std::optional<std::string> traceTarget;  // a file, or "-" for standard output
    TraceProviders trace;
    // Runs the frames in a window instead of headless (then the run lasts, without a frame
    // count, until the window closes or the autoplay ride ends); empty: headless.
    std::function<int(const engine::HeadlessOptions&)> window;
    // In a window: a ride recording played instead of the game, the run ending with it.
    std::optional<std::string> replay;
};

inline constexpr long FramesWithoutScript = 600;

// The exit code: 0; 2 when the trace cannot be opened; 3 when a script action cannot be
// carried out or the trace cannot be written.
int RunDriven(DrivenRun run);
// The same, a run without a window going to `headless` (RunDriven's: the engine's headless
// runner); empty: such a run is refused with exit code 2, and the build links no headless
// runner (the page).
int RunDriven(DrivenRun run, const std::function<int(const engine::HeadlessOptions&)>& headless);

// How a window's run sets up a recorded ride's engine (`ride`; the game's "watch best ride",
// --replay): the scenes registered, the ride's loaded, heard as the player chose in the run's
// engine (`run`), whose sound switches it keeps.
std::function<void(engine::Engine& ride, engine::Engine& run)> WatchedRideScenes(
    std::function<void(engine::Engine&)> registerScenes);

}  // namespace beetle

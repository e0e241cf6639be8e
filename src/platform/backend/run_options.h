// What every run is given, whatever its backend: how long, the seed, the data folder, the SDK
// stand-ins, the scenes' setup and the hooks around each frame. It opens nothing itself; the
// backends and the run loop (run_loop.h) read it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/sdk/sdk_setup.h"

namespace engine {

class Engine;

// What a frame hook tells the run loop.
struct HeadlessControl {
    bool stop = false;
    int exitCode = 0;  // the run's exit code when it stops here

    static HeadlessControl Continue() { return {}; }
    static HeadlessControl Stop(int exitCode = 0) { return {true, exitCode}; }
};

// Sets up a fresh engine for a recorded ride (`ride`): registers the game's scenes and loads
// the ride's, keeping what the player chose in the run's engine (`run`) that a ride's outcome
// does not read (the sound switches).
using RideScenes = std::function<void(Engine& ride, Engine& run)>;

struct HeadlessOptions {
    long frames = 600;  // at most this many
    double step = 1.0 / 60.0;
    std::uint64_t seed = 1;
    std::optional<std::string> dataDir;
    // How the SDK stand-ins behave; their data folder is the run's.
    sdk::SdkSetup sdk;
    // Registers the scenes and loads the first; nothing is loaded when empty.
    std::function<void(Engine&)> setup;
    // Just before each frame; stopping here ends the run without that frame.
    std::function<HeadlessControl(Engine&)> beforeFrame;
    // Right after each frame; stopping here makes it the last.
    std::function<HeadlessControl(Engine&)> afterFrame;
    // The closing summary line goes to standard error instead (standard output is taken).
    bool summaryOnStderr = false;
    // A language tag ("tr-TR") in place of the system's language (the locale's, or the page's).
    std::optional<std::string> language;
    // The log's plain lines reach standard error too, not only the data folder's log file.
    bool verbose = false;
    // With it, a window's run can play recorded rides (the game's "watch best ride"); empty:
    // the run plays none.
    RideScenes rideScenes;
    // The rules the game plays a ride by (its recordings' rules version): a recorded ride of
    // other rules would play out differently, so it is neither offered to watch nor played
    // (the game's run always says; none: any ride plays).
    std::optional<std::uint32_t> rideRules;
    // A recording to play in the window before anything else (`--replay FILE`): the run ends
    // with it, printing the score it came to, and the run's own engine never runs a frame.
    std::optional<std::string> replayFirst;
};

inline constexpr const char* LogFileName = "beetle.log";

// The engine setup's system language for a run on this machine: the run's tag, else the
// environment's locale.
std::string SystemLanguageOf(const HeadlessOptions& options);
// The log of a run on this machine: every line in the data folder's log file, the plain
// ones on standard error only when the run is verbose.
void RouteLog(Engine& engine, const HeadlessOptions& options,
              const std::filesystem::path& dataFolder);

}  // namespace engine

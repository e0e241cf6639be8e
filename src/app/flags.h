// The command line of the beetle program: a table of flags, each with its value's parser.
// An unknown or malformed flag is an error with a clear message; nothing is guessed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace beetle {

// How the stand-in ad network behaves in a run.
enum class AdsBehaviour {
    Fill,      // every request filled
    NoFill,    // no request filled
    FailShow,  // ads load but fail to show
    NotReady,  // the network's adapters never get ready, so no ad loads
};

// How the desktop window makes its OpenGL ES context.
enum class GlApi {
    EglFirst,  // EGL where the driver offers it, else GLX
    Egl,
    Glx,
};

struct Flags {
    bool headless = false;
    bool help = false;
    std::optional<long> frames;  // frames to run; the whole game when unset
    double step = 1.0 / 60.0;    // seconds of real time per headless frame
    std::optional<std::uint64_t> seed;
    std::optional<std::string> dataDir;
    std::optional<std::string> scene;   // the game's first scene when unset
    std::optional<std::string> script;  // the script file's path
    std::optional<std::string> trace;   // the trace file's path, or "-" for standard output
    bool autoplay = false;              // the ride plays itself
    bool acceptOffers = false;          // the autoplay takes the offers instead of declining
    std::optional<AdsBehaviour> ads;    // fill when unset
    std::optional<int> rides;           // the autoplay plays this many rides, then the run ends
    int windowWidth = 540;              // the window's size in screen coordinates
    int windowHeight = 960;
    bool mute = false;
    GlApi glApi = GlApi::EglFirst;
    bool signInSucceeds = true;             // the game services sign the player in
    std::optional<std::string> screenshot;  // a PNG of the last frame, on the fixed step
    std::optional<std::string> language;    // a language tag in place of the system's
    bool verbose = false;                   // the log's plain lines on standard error too
    std::optional<std::string> replay;      // a ride recording to play back
    std::optional<std::string> verify;      // a ride recording to check
    std::optional<std::string> server;      // the game's server, over sdk-settings.json's
};

struct FlagResult {
    Flags flags;
    std::string error;  // empty when the command line was understood
};

FlagResult ParseFlags(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace beetle

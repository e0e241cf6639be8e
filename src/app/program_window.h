// The window a build of the program runs in, which main() hands to the program's entry: the
// desktop's, the page's, or none in a headless-only build. It opens nothing until a run asks.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/driver/ride_replay_run.h"
#include "app/driver/trace_providers.h"
#include "app/flags.h"

namespace engine {
struct HeadlessOptions;
namespace sdk {
class HttpTransport;
}
}  // namespace engine

namespace beetle {

// Runs the frames in the window; returns the process exit code.
using WindowRun = std::function<int(const engine::HeadlessOptions&)>;

struct ProgramWindow {
    // A message refusing flags the window cannot honour; empty when it takes them all.
    std::function<std::string(const Flags&)> refuse;
    // The run in the window of a run without --headless, with the run's trace keys (the page
    // answers them to its queries); empty: every run is headless.
    std::function<WindowRun(const Flags&, const TraceProviders&)> open;
    // This build's way to the game's server (a worker thread's HTTP, the page's fetch);
    // empty: the game services stay the stand-in whatever the settings say.
    std::function<std::shared_ptr<engine::sdk::HttpTransport>()> http;
    // The run without a window (--headless; every run of a build without one) and a recording
    // file played headless (--replay FILE --headless, --verify FILE); empty, the build refuses
    // them: the page, which has no files for them and leaves their code out of its download.
    WindowRun headless;
    std::function<int(ReplayRun)> replayFile;
};

// This build's window; each build links exactly one definition (desktop_window.cpp,
// web_window.cpp, no_window.cpp).
ProgramWindow ThisProgramWindow();

}  // namespace beetle

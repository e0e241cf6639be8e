// Plays a ride recording back headless, from the file alone (--replay FILE --headless), or
// checks it (--verify FILE): a fresh engine of its own with nothing on disk, the recorded
// frames run as fast as they go, the trace written after each when asked. A window's replay
// is the window's; this reads no flags and opens nothing but the trace.
#pragma once

#include <optional>
#include <string>

#include "app/driver/trace_providers.h"
#include "content/ride_playback.h"

namespace beetle {

struct ReplayRun {
    std::string path;     // the recording
    bool verify = false;  // --verify: the verdict and the state's hash
    std::optional<std::string> traceTarget;
    TraceProviders trace;
};

// --replay: 0 once played, 2 when the file is refused (one of other rules than this game's
// too) or the trace cannot be opened, 3 when writing the trace failed. --verify: 0 when the
// replayed score is the one the recording states, 1 when not, 2 when the file is refused (one
// of other rules too).
int RunReplay(ReplayRun run);

}  // namespace beetle

// The headless backend: no window, no sound device, the run's fixed step instead of a clock,
// under the one run loop (run_loop.h). Tests and command-line runs use it alike; it parses
// nothing.
#pragma once

#include "platform/backend/run_options.h"

namespace engine {

// Returns the process exit code: 0, what the hook that stopped the run said, or 128 + the
// signal when SIGTERM, SIGINT or SIGHUP ended it (between frames, saved as any end is).
int RunHeadless(const HeadlessOptions& options);

}  // namespace engine

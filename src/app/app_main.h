// The program's entry, apart from main() itself so that tests can run it with arguments.
// It reads the command line and the script, checks them, and hands the run to the driver.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/driver/trace_providers.h"
#include "app/program_window.h"
#include "platform/core/scene.h"

namespace beetle {

// What a caller adds to the game's own scenes and trace keys (tests do, main() does not).
struct AppAdditions {
    std::vector<std::pair<std::string, engine::SceneBuilder>> scenes;
    TraceProviders trace;
};

// No window: every run headless, a recording file played from its file (a build without a
// window backend's, and what the desktop's window adds to).
ProgramWindow WindowOfNone();

// Runs the program, in `window` unless the run is headless (main() passes its build's; tests
// run headless); returns the process exit code (0, 2 for a bad command line or script, 3 for
// a script action that could not be carried out).
int RunApp(const std::vector<std::string>& args, const AppAdditions& additions = {},
           const ProgramWindow& window = WindowOfNone());

}  // namespace beetle

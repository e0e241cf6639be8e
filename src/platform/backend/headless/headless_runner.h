// The headless backend: no window, no sound device, a fixed frame step instead of a clock.
// Runs the engine for a number of frames; tests and command-line runs use it alike.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace engine {

class Engine;

struct HeadlessOptions {
    long frames = 600;
    double step = 1.0 / 60.0;
    std::uint64_t seed = 1;
    std::optional<std::string> dataDir;
    // Registers the scenes and loads the first; nothing is loaded when empty.
    std::function<void(Engine&)> setup;
};

// Returns the process exit code.
int RunHeadless(const HeadlessOptions& options);

}  // namespace engine

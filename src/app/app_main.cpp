#include "app/app_main.h"

#include <chrono>
#include <cstdio>

#include "app/flags.h"
#include "platform/backend/headless/headless_runner.h"

namespace beetle {

int RunApp(const std::vector<std::string>& args) {
    const FlagResult parsed = ParseFlags(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "beetle: %s\n", parsed.error.c_str());
        return 2;
    }
    const Flags& flags = parsed.flags;
    if (flags.help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    // Until the window lands, every run is a headless one.
    engine::HeadlessOptions options;
    options.frames = flags.frames.value_or(600);
    options.step = flags.step;
    options.seed = flags.seed.value_or(
        static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    options.dataDir = flags.dataDir;
    return engine::RunHeadless(options);
}

}  // namespace beetle

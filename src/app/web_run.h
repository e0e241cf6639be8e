// The browser run of the program: the page's frames through the web backend, with the queries
// that let the page read the game the way the trace and the autoplay driver do.
#pragma once

#include <functional>

#include "app/driver/trace_providers.h"
#include "app/flags.h"

namespace engine {
struct HeadlessOptions;
}

namespace beetle {

// Queries: "trace" (this frame's trace line, with these providers), "press" (the centre on
// screen of the button labelled the argument, else of the UI object of that name; null when
// there is none) and "pref" (the stored value under the argument's key; null when unset).
std::function<int(const engine::HeadlessOptions&)> WebRun(const Flags& flags, TraceProviders trace);

}  // namespace beetle

#include "app/driver/game_trace.h"

#include <nlohmann/json.hpp>

#include "input/swipe_manager.h"

namespace beetle {

void AddSwipeTrace(TraceProviders& providers) {
    providers.Add("swipe", [](nlohmann::json& frame) {
        if (SwipeManager::Instance) frame["swipe"] = SwipeName(SwipeManager::lastDirection());
    });
}

TraceProviders GameTraceProviders() {
    TraceProviders providers;
    AddSwipeTrace(providers);
    return providers;
}

}  // namespace beetle

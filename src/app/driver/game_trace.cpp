#include "app/driver/game_trace.h"

#include <nlohmann/json.hpp>

#include "app/driver/trace_number.h"
#include "input/swipe_manager.h"
#include "platform/core/engine.h"
#include "ride/beetle_controller.h"
#include "ride/moveable.h"

namespace beetle {

void AddSwipeTrace(TraceProviders& providers) {
    providers.Add("swipe", [](nlohmann::json& frame) {
        if (SwipeManager::Instance) frame["swipe"] = SwipeName(SwipeManager::lastDirection());
    });
}

void AddRideTrace(TraceProviders& providers) {
    providers.Add("ride", [](nlohmann::json& frame) {
        BeetleController* car = BeetleController::Instance.get();
        if (!car) return;
        const engine::Vec3 p = car->transform().position();
        frame["way"] = car->GetCurrentWayIndex();
        frame["x"] = TraceNumber(p.x);
        frame["y"] = TraceNumber(p.y);
        frame["speed"] = TraceNumber(car->GetBeetleSpeed());
        frame["roadObjects"] = engine::Engine::Current().FindObjectsOfExactType<Moveable>().size();
    });
}

TraceProviders GameTraceProviders() {
    TraceProviders providers;
    AddSwipeTrace(providers);
    AddRideTrace(providers);
    return providers;
}

}  // namespace beetle

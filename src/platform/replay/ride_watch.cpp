#include "platform/replay/ride_watch.h"

#include <system_error>

#include "platform/core/engine.h"

namespace engine {

RideWatch& RideWatch::Of(Engine& engine) {
    return engine.Context<RideWatch>();
}

bool RideWatch::CanWatchBest() const {
    std::error_code error;
    return !bestRide_.empty() && std::filesystem::is_regular_file(bestRide_, error);
}

void RideWatch::AskBest() {
    if (CanWatchBest()) asked_ = true;
}

std::optional<std::filesystem::path> RideWatch::TakeAsk() {
    if (!asked_) return std::nullopt;
    asked_ = false;
    return bestRide_;
}

}  // namespace engine

#include "platform/replay/ride_watch.h"

#include <system_error>

#include "platform/core/engine.h"
#include "platform/replay/ride_recording.h"
#include "platform/store/durable_file.h"

namespace engine {

RideWatch::KeptRide RideWatch::InFile(std::filesystem::path file) {
    KeptRide kept;
    kept.kept = [file] {
        std::error_code error;
        return std::filesystem::is_regular_file(file, error);
    };
    kept.read = [file]() -> std::optional<std::string> {
        ReadResult read = ReadSmallFile(file, RideLimits::MaxFileBytes);
        if (read.status != ReadResult::Status::Ok) return std::nullopt;
        return std::move(read.text);
    };
    return kept;
}

RideWatch& RideWatch::Of(Engine& engine) {
    return engine.Context<RideWatch>();
}

bool RideWatch::CanWatchBest() const {
    return best_.kept && best_.read && best_.kept();
}

void RideWatch::AskBest() {
    if (CanWatchBest()) asked_ = true;
}

std::optional<std::string> RideWatch::TakeAsk() {
    if (!asked_) return std::nullopt;
    asked_ = false;
    return best_.read();
}

}  // namespace engine

/*
 * Holds a one-shot request to watch the kept best ride and fetches that ride through the host's
 * two callbacks. AskBest raises the flag if CanWatchBest agrees; TakeAsk lowers it and reads the
 * file afresh, so nothing read earlier is reused.
 */
#include "platform/replay/ride_watch.h"

#include <system_error>

#include "platform/core/engine.h"
#include "platform/replay/ride_reader.h"
#include "platform/replay/ride_recording.h"
#include "platform/replay/ride_rules.h"
#include "platform/store/durable_file.h"

namespace engine {

RideWatch::KeptRide RideWatch::InFile(std::filesystem::path file) {
    KeptRide kept;
    kept.kept = [file] {
        std::error_code error;
        // The error_code overload makes a failed lookup count as false instead of throwing.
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

bool RideWatch::Watchable(const std::string& file) const {
    if (!rules_) return true;
    const RideReader reader(file);
    return reader.ok() && OtherRulesRefusal(reader.header(), *rules_).empty();
}

bool RideWatch::CanWatchBest() const {
    if (!best_.kept || !best_.read || !best_.kept()) return false;
    if (!rules_) return true;  // nothing to tell by its header: not read
    const std::optional<std::string> file = best_.read();
    return file && Watchable(*file);
}

void RideWatch::AskBest() {
    if (CanWatchBest()) asked_ = true;
}

std::optional<std::string> RideWatch::TakeAsk() {
    if (!asked_) return std::nullopt;
    // The ask is spent before the read, so a failed read is not tried again after the next frame.
    asked_ = false;
    std::optional<std::string> file = best_.read();
    // The kept file may have changed since AskBest looked, hence the second check.
    if (file && !Watchable(*file)) return std::nullopt;
    return file;
}

}  // namespace engine

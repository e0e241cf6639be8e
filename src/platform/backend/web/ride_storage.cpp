/*
 * Stores a finished ride as base64 text under the last ride's key, then under the best's key if it
 * beats the one there, and reads the best back for watching. The keeper and the watch calls hold
 * the storage area by shared pointer, so it outlives whoever handed it over.
 */
#include "platform/backend/web/ride_storage.h"

#include "platform/core/engine.h"
#include "platform/replay/base64.h"
#include "platform/replay/ride_shelf.h"

namespace engine {

std::string KeepRideInStorage(StorageArea& area, const std::string& file,
                              const RideHeader& header) {
    const std::string text = ToBase64(file);
    std::string problems;
    // A refusal here is noted but does not stop the try for the best below.
    if (std::string refused = area.Write(LastRideKey, text); !refused.empty())
        problems = std::string(LastRideKey) + ": " + refused;
    const StorageRead best = area.Read(BestRideKey);
    // A storage that cannot be read now may hold a best: it is left alone.
    if (!best.refused.empty()) return problems;
    std::optional<std::string> kept;
    // Text that is not base64 becomes an empty kept file, not a missing one; BeatsKeptBest is told
    // the two apart.
    if (best.text) kept = FromBase64(*best.text).value_or(std::string());
    if (!BeatsKeptBest(header, kept ? std::optional<std::string_view>(*kept) : std::nullopt))
        return problems;
    // With both writes refused, the result names both keys, joined by "; ".
    if (std::string refused = area.Write(BestRideKey, text); !refused.empty())
        problems += (problems.empty() ? "" : "; ") + std::string(BestRideKey) + ": " + refused;
    return problems;
}

RideRecorder::Keeper StorageRideKeeper(Engine& engine, std::shared_ptr<StorageArea> area) {
    // The engine is held by reference, so it must outlive the keeper.
    return [&engine, area = std::move(area)](const std::string& file, const RideHeader& header) {
        if (const std::string problem = KeepRideInStorage(*area, file, header); !problem.empty())
            engine.log().Write(LogLevel::Warning, "the ride's recording was not kept: " + problem);
    };
}

RideWatch::KeptRide StorageBestRide(std::shared_ptr<StorageArea> area) {
    RideWatch::KeptRide best;
    // Looks only for text without decoding it, so read can still give none where this says true.
    best.kept = [area] { return area->Read(BestRideKey).text.has_value(); };
    best.read = [area]() -> std::optional<std::string> {
        const StorageRead read = area->Read(BestRideKey);
        if (!read.text) return std::nullopt;
        std::optional<std::string> file = FromBase64(*read.text);
        // The limit is on the decoded bytes; the base64 text is about a third longer.
        if (!file || file->size() > RideLimits::MaxFileBytes) return std::nullopt;
        return file;
    };
    return best;
}

}  // namespace engine

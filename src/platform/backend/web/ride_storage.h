// Keeps the last and the best ride in the page's storage, which holds only text: each file
// as base64 under its own key, the best replaced only by a ride that beats it; and hands the
// best back to watch. It reads no ride back but the best's header, and the best to watch.
#pragma once

#include <memory>
#include <string>

#include "platform/backend/web/storage_area.h"
#include "platform/replay/ride_recorder.h"
#include "platform/replay/ride_watch.h"

namespace engine {

class Engine;

inline constexpr const char* LastRideKey = "beetle.ride.last";
inline constexpr const char* BestRideKey = "beetle.ride.best";

// Empty when both are kept as they should be, else what the storage said.
std::string KeepRideInStorage(StorageArea& area, const std::string& file, const RideHeader& header);

// A recorder's keeper into the storage that tells the engine's log when keeping fails.
RideRecorder::Keeper StorageRideKeeper(Engine& engine, std::shared_ptr<StorageArea> area);

// The best ride in the storage, to watch: kept while its key holds text; read, the file that
// text decodes to (none when it is not base64 or is longer than any ride).
RideWatch::KeptRide StorageBestRide(std::shared_ptr<StorageArea> area);

}  // namespace engine

// Keeps the last and the best ride in the page's storage, which holds only text: each file
// as base64 under its own key, the best replaced only by a ride that beats it. It reads no
// ride back but the best's header.
#pragma once

#include <memory>
#include <string>

#include "platform/backend/web/storage_area.h"
#include "platform/replay/ride_recorder.h"

namespace engine {

class Engine;

inline constexpr const char* LastRideKey = "beetle.ride.last";
inline constexpr const char* BestRideKey = "beetle.ride.best";

// Empty when both are kept as they should be, else what the storage said.
std::string KeepRideInStorage(StorageArea& area, const std::string& file, const RideHeader& header);

// A recorder's keeper into the storage that tells the engine's log when keeping fails.
RideRecorder::Keeper StorageRideKeeper(Engine& engine, std::shared_ptr<StorageArea> area);

}  // namespace engine

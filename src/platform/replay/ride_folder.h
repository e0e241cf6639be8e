// Keeps the last and the best ride as files in the data folder (last.ride, best.ride), each
// written whole to a temporary file, forced to disk and renamed over the old one, as the
// preferences are. It reads no ride back but the best's header.
#pragma once

#include <filesystem>
#include <string>

#include "platform/replay/ride_recorder.h"

namespace engine {

class Engine;

// Empty when both are kept as they should be, else what went wrong.
std::string KeepRideInFolder(const std::filesystem::path& folder, const std::string& file,
                             const RideHeader& header);

// A recorder's keeper into the folder that tells the engine's log when keeping fails.
RideRecorder::Keeper FolderRideKeeper(Engine& engine, std::filesystem::path folder);

}  // namespace engine

// Which rides are kept: the last one always, the best one when it beats the kept best (or
// nothing readable of the ride's own rules is kept). ride_folder.h keeps them as files, the page in
// its storage; this only decides, from the kept best's own header.
#pragma once

#include <optional>
#include <string_view>

#include "platform/replay/ride_recording.h"

namespace engine {

inline constexpr const char* LastRideName = "last.ride";
inline constexpr const char* BestRideName = "best.ride";

// `keptBest` is the best ride's file as it is kept, or none.
bool BeatsKeptBest(const RideHeader& ride, std::optional<std::string_view> keptBest);

}  // namespace engine

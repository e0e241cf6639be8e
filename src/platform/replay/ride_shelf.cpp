#include "platform/replay/ride_shelf.h"

#include "platform/replay/ride_reader.h"

namespace engine {

bool BeatsKeptBest(const RideHeader& ride, std::optional<std::string_view> keptBest) {
    if (!keptBest) return true;
    const RideCheck kept = CheckRide(*keptBest);
    // A damaged or foreign file is no best to keep.
    if (!kept.header) return true;
    return ride.finalScore > kept.header->finalScore;
}

}  // namespace engine

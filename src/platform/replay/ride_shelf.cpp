#include "platform/replay/ride_shelf.h"

#include "platform/replay/ride_reader.h"

namespace engine {

bool BeatsKeptBest(const RideHeader& ride, std::optional<std::string_view> keptBest) {
    if (!keptBest) return true;
    const RideCheck kept = CheckRide(*keptBest);
    // A damaged or foreign file is no best to keep; nor is one of other rules, which no
    // longer plays as it did (it is not watched either).
    if (!kept.header || kept.header->rulesVersion != ride.rulesVersion) return true;
    return ride.finalScore > kept.header->finalScore;
}

}  // namespace engine

// Whether a recorded ride was played by the rules the game plays now: a ride of other rules
// plays out differently and comes to another score, so it is neither verified, replayed nor
// watched. It reads only the header's number; the game's own rules are the caller's to give.
#pragma once

#include <cstdint>
#include <string>

#include "platform/replay/ride_recording.h"

namespace engine {

// Empty when `header` was played by `rules`, else why it is refused: "the ride was played by
// rules N, this game plays M".
std::string OtherRulesRefusal(const RideHeader& header, std::uint32_t rules);

}  // namespace engine

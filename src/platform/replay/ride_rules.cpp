/*
 * Turns a mismatch between two rules numbers into a sentence naming both; only exact equality
 * passes.
 */
#include "platform/replay/ride_rules.h"

namespace engine {

std::string OtherRulesRefusal(const RideHeader& header, std::uint32_t rules) {
    if (header.rulesVersion == rules) return {};
    return "the ride was played by rules " + std::to_string(header.rulesVersion) +
           ", this game plays " + std::to_string(rules);
}

}  // namespace engine

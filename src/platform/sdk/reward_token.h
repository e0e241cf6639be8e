// The ad network's signature on a reward it granted, as real networks sign theirs for the
// game's server to check: HMAC-SHA-256, with the network's key, over the ad unit, the player
// and the hash of the ride so far (replay/ride_prefix_hash.h). It holds no key of its own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine::sdk {

// The ride under way as a reward comes: the frames recorded so far and their hash.
struct RideStamp {
    std::uint64_t frames = 0;
    std::string rideHash;
};

// What travels with a score report: enough for the server to take the ride's hash from the
// recording (its first `frames` frames) and check the signature.
struct RewardToken {
    std::string unitId;
    std::uint64_t frames = 0;
    std::string signature;  // 64 hex digits
    bool operator==(const RewardToken&) const = default;
};

// The signed text: "beetle-reward/1", the unit, the player id and the ride's hash, each on a
// line of its own (none of them holds a line break).
std::string RewardMessage(std::string_view unitId, std::string_view playerId,
                          std::string_view rideHash);
// The signature as 64 hex digits.
std::string SignReward(std::string_view key, std::string_view unitId, std::string_view playerId,
                       std::string_view rideHash);

}  // namespace engine::sdk

/*
 * Builds the reward text and signs it. Signer and checker must build it byte for byte alike, with
 * no line break after the hash, or the signatures will differ.
 */
#include "platform/sdk/reward_token.h"

#include "platform/core/sha256.h"

namespace engine::sdk {

std::string RewardMessage(std::string_view unitId, std::string_view playerId,
                          std::string_view rideHash) {
    std::string text = "beetle-reward/1\n";
    text.append(unitId).append("\n").append(playerId).append("\n").append(rideHash);
    return text;
}

std::string SignReward(std::string_view key, std::string_view unitId, std::string_view playerId,
                       std::string_view rideHash) {
    return DigestHex(HmacSha256(key, RewardMessage(unitId, playerId, rideHash)));
}

}  // namespace engine::sdk

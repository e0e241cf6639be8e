// The records that ad answers carry: errors, the reward of a rewarded ad, and the adapters'
// states reported when the network has initialised. Plain values.
#pragma once

#include <map>
#include <string>

namespace engine::sdk {

enum class AdFormat { Banner, Interstitial, Rewarded };

enum class AdErrorCode { Internal, InvalidRequest, NetworkError, NoFill, NotReady, ShowFailed };

struct AdError {
    AdErrorCode code = AdErrorCode::Internal;
    std::string message;
};

// What a rewarded ad hands over when the player has watched it to the end.
struct Reward {
    std::string type;
    double amount = 0;
    bool operator==(const Reward&) const = default;
};

enum class AdapterState { NotReady, Ready };

struct AdapterStatus {
    AdapterState state = AdapterState::NotReady;
    std::string description;
};

// By adapter name, in name order.
using AdapterStatusMap = std::map<std::string, AdapterStatus>;

}  // namespace engine::sdk

// Where beetle-server gets the ad network's reward-signing key: the file --reward-key-file
// names, else the environment's BEETLE_REWARD_KEY, else the test key the stand-in ad network
// starts with (a test value, said so on standard error). The key itself is never printed.
#pragma once

#include <optional>
#include <string>

namespace server {

inline constexpr const char* TestRewardKey = "beetle-test-reward-key";

struct RewardKey {
    std::string key;
    std::string source;  // "file", "environment" or "test key": what the start line says
};

// `file` empty: none given. `environment` is BEETLE_REWARD_KEY's value, if set. None (with
// `error`) for an unreadable or empty file or an empty variable.
std::optional<RewardKey> ResolveRewardKey(const std::string& file, const char* environment,
                                          std::string& error);

}  // namespace server

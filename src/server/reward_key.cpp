/*
 * Takes the signing key from the first source that was given, in the order file, environment,
 * built-in test key; a given source that yields no key is an error and does not fall through to
 * the next.
 */
#include "server/reward_key.h"

#include "platform/store/durable_file.h"

namespace server {

std::optional<RewardKey> ResolveRewardKey(const std::string& file, const char* environment,
                                          std::string& error) {
    if (!file.empty()) {
        const engine::ReadResult read = engine::ReadSmallFile(file, 4096);
        std::string key = read.text;
        // Only line ends are stripped: "abc\r\n" becomes "abc", while blanks stay part of the key.
        while (!key.empty() && (key.back() == '\n' || key.back() == '\r'))
            key.pop_back();
        if (read.status != engine::ReadResult::Status::Ok || key.empty()) {
            error = "--reward-key-file: no key could be read from " + file;
            return std::nullopt;
        }
        return RewardKey{key, "file"};
    }
    if (environment) {
        if (!*environment) {
            error = "BEETLE_REWARD_KEY is set but empty";
            return std::nullopt;
        }
        return RewardKey{environment, "environment"};
    }
    return RewardKey{TestRewardKey, "test key"};
}

}  // namespace server

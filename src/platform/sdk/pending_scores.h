// The score reports that wait in the data folder for the game's server: each with its ride's
// recording and reward token, at most the best few, written as the preferences are (a
// temporary file forced to disk, renamed over the old one). It sends nothing itself.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/reward_token.h"

namespace engine::sdk {

struct PendingScore {
    std::string playerId;  // who rode it: a report goes only with that player's token
    std::int64_t score = 0;
    std::string recording;  // the ride's file
    std::optional<RewardToken> reward;
    bool operator==(const PendingScore&) const = default;
};

inline constexpr const char* PendingScoresFileName = "pending-scores.json";
inline constexpr std::size_t MaxPendingScores = 5;
// Five rides of 256 KiB in base64, and room to spare.
inline constexpr std::size_t MaxPendingFileBytes = 2u << 20;

// Adds one, keeping the best MaxPendingScores (a later one of an equal score goes first).
void AddPending(std::vector<PendingScore>& pending, PendingScore score);

std::string EncodePendingScores(const std::vector<PendingScore>& pending);
// A damaged file gives what could be read of it (nothing, at worst) and a line for the log.
std::vector<PendingScore> DecodePendingScores(const std::string& text, std::string& problem);

// Empty folder: nothing is kept. Each returns an empty string or what went wrong.
std::string SavePendingScores(const std::filesystem::path& folder,
                              const std::vector<PendingScore>& pending);
std::vector<PendingScore> LoadPendingScores(const std::filesystem::path& folder,
                                            std::string& problem);

}  // namespace engine::sdk

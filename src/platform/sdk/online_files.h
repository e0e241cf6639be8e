// What the game-services client keeps in the data folder between runs: the player the
// server made at sign-in (with its token, for this server only) and the last leaderboard it
// had, shown when the server is out of reach. Written as the preferences are; read bounded.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/score_types.h"

namespace engine::sdk {

struct ServerIdentity {
    std::string server;  // the URL it was made by; another server's token is not sent
    std::string id;
    std::string name;
    std::string token;
};

struct CachedBoard {
    std::vector<ScoreEntry> top;
    std::vector<ScoreEntry> around;
    std::map<std::string, std::string> names;  // player id -> display name
};

inline constexpr const char* ServerIdentityFileName = "game-server-player.json";
inline constexpr const char* CachedBoardFileName = "leaderboard-cache.json";

std::string EncodeServerIdentity(const ServerIdentity& who);
std::optional<ServerIdentity> DecodeServerIdentity(const std::string& text);
std::string EncodeCachedBoard(const CachedBoard& board);
std::optional<CachedBoard> DecodeCachedBoard(const std::string& text);
inline constexpr std::size_t MaxIdentityBytes = 4 << 10;
inline constexpr std::size_t MaxBoardBytes = 256 << 10;

// The data folder's, for tools and tests: none when it is missing or damaged.
std::optional<ServerIdentity> LoadServerIdentity(const std::filesystem::path& folder);

// Writes `text` to `folder/name` through a temporary file, forced to disk and renamed over.
std::string WriteFolderFile(const std::filesystem::path& folder, const std::string& name,
                            const std::string& text);

}  // namespace engine::sdk

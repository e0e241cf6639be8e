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

// Each Save returns an empty string or what went wrong; an empty folder keeps nothing.
std::string SaveServerIdentity(const std::filesystem::path& folder, const ServerIdentity& who);
std::optional<ServerIdentity> LoadServerIdentity(const std::filesystem::path& folder);
std::string SaveCachedBoard(const std::filesystem::path& folder, const CachedBoard& board);
std::optional<CachedBoard> LoadCachedBoard(const std::filesystem::path& folder);

// Writes `text` to `folder/name` through a temporary file, forced to disk and renamed over.
std::string WriteFolderFile(const std::filesystem::path& folder, const std::string& name,
                            const std::string& text);

}  // namespace engine::sdk

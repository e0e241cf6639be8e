// The server's secrets and ids drawn from the kernel's CSPRNG (getrandom): a player's 256-bit
// token and its public id. It keeps nothing; the store keeps only the token's SHA-256.
#pragma once

#include <optional>
#include <string>

namespace server {

// `count` random bytes; none when the kernel refuses (never a weaker source).
std::optional<std::string> RandomBytes(std::size_t count);
// 64 hex digits: 256 bits.
std::optional<std::string> NewToken();
// 16 hex digits: what the routes and the leaderboard name a player by.
std::optional<std::string> NewPlayerId();
bool IsPlayerId(const std::string& text);

}  // namespace server

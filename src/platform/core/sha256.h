// SHA-256 and HMAC-SHA-256 in the engine's own code, so the page (which has no OpenSSL) signs
// and hashes as the desktop does: the ad network's reward tokens, a ride's hash. It keeps no
// keys and compares nothing in constant time (the server does, with its own digest).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

using Sha256Digest = std::array<std::uint8_t, 32>;

Sha256Digest Sha256(std::string_view bytes);
Sha256Digest HmacSha256(std::string_view key, std::string_view message);
// 64 lowercase hexadecimal digits.
std::string DigestHex(const Sha256Digest& digest);

}  // namespace engine

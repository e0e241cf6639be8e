// SHA-256 and HMAC-SHA-256 for the server's tokens and signatures, over OpenSSL's libcrypto
// (Debian's libssl-dev, which the HTTP library links already), and a constant-time compare.
// It keeps no keys and draws no random numbers (random_token.h does).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace server {

using Digest = std::array<std::uint8_t, 32>;

Digest Sha256(std::string_view bytes);
Digest HmacSha256(std::string_view key, std::string_view message);
std::string ToHex(std::string_view bytes);
std::string ToHex(const Digest& digest);
// Equal bytes, in a time that depends on the lengths only.
bool ConstantTimeEqual(std::string_view a, std::string_view b);

}  // namespace server

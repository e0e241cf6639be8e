// The server's digests: SHA-256 and HMAC-SHA-256 are the engine's own (core/sha256.h), the
// very code the game signs and hashes with, so the two cannot drift apart; here only hex and
// a constant-time compare for the checks against what a client sent. It keeps no keys and
// draws no random numbers (random_token.h does).
#pragma once

#include <string>
#include <string_view>

#include "platform/core/sha256.h"

namespace server {

using Digest = engine::Sha256Digest;
using engine::HmacSha256;
using engine::Sha256;

std::string ToHex(std::string_view bytes);
std::string ToHex(const Digest& digest);
// Equal bytes, in a time that depends on the lengths only.
bool ConstantTimeEqual(std::string_view a, std::string_view b);

}  // namespace server

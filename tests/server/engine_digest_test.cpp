// The engine's own SHA-256 and HMAC (which the page and the ad network sign with) agree with
// OpenSSL's, which the server checks with, for every length around the block boundaries and
// for keys shorter than, as long as and longer than a block.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/sha256.h"
#include "server/digest.h"

namespace {

std::string Bytes(std::size_t n, unsigned seed) {
    std::string out(n, '\0');
    for (std::size_t i = 0; i < n; ++i)
        out[i] = static_cast<char>((i * 131 + seed * 7 + (i >> 3)) & 0xff);
    return out;
}

TEST(EngineDigest, AgreesWithOpenSslForEveryLengthUpToFourBlocks) {
    for (std::size_t n = 0; n <= 256; ++n) {
        SCOPED_TRACE(n);
        const std::string message = Bytes(n, 1);
        EXPECT_EQ(engine::DigestHex(engine::Sha256(message)),
                  server::ToHex(server::Sha256(message)));
    }
    for (const std::size_t keyLength : {0u, 1u, 32u, 63u, 64u, 65u, 200u}) {
        SCOPED_TRACE(keyLength);
        const std::string key = Bytes(keyLength, 2);
        const std::string message = Bytes(77, 3);
        EXPECT_EQ(engine::DigestHex(engine::HmacSha256(key, message)),
                  server::ToHex(server::HmacSha256(key, message)));
    }
}

}  // namespace

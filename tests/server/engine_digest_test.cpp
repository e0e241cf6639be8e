// The engine's own SHA-256 and HMAC (which the page, the ad network and the server sign and
// hash with) agree with OpenSSL's, for every length around the block boundaries and for keys
// shorter than, as long as and longer than a block.
#include <gtest/gtest.h>

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <string>

#include "platform/core/sha256.h"

namespace {

std::string OpenSslSha256(const std::string& bytes) {
    engine::Sha256Digest out{};
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), out.data(), &length, EVP_sha256(), nullptr);
    return engine::DigestHex(out);
}

std::string OpenSslHmac(const std::string& key, const std::string& message) {
    engine::Sha256Digest out{};
    unsigned int length = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
         reinterpret_cast<const unsigned char*>(message.data()), message.size(), out.data(),
         &length);
    return engine::DigestHex(out);
}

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
        EXPECT_EQ(engine::DigestHex(engine::Sha256(message)), OpenSslSha256(message));
    }
    for (const std::size_t keyLength : {0u, 1u, 32u, 63u, 64u, 65u, 200u}) {
        SCOPED_TRACE(keyLength);
        const std::string key = Bytes(keyLength, 2);
        const std::string message = Bytes(77, 3);
        EXPECT_EQ(engine::DigestHex(engine::HmacSha256(key, message)), OpenSslHmac(key, message));
    }
}

}  // namespace

// What the server adds to the engine's digests (whose own tests hold them to the standards'
// vectors): hex as the store keeps it, and the compare the sign-in uses.
#include <gtest/gtest.h>

#include "server/digest.h"

namespace {

using namespace server;

TEST(Digest, HexIsLowerCaseTwoDigitsAByte) {
    EXPECT_EQ(ToHex(std::string_view("\x00\x0f\xa0\xff", 4)), "000fa0ff");
    EXPECT_EQ(ToHex(""), "");
    EXPECT_EQ(ToHex(Sha256("abc")),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(Digest, ConstantTimeEqualComparesEveryByte) {
    EXPECT_TRUE(ConstantTimeEqual("", ""));
    EXPECT_TRUE(ConstantTimeEqual("abcdef", "abcdef"));
    EXPECT_FALSE(ConstantTimeEqual("abcdef", "abcdeg"));  // the last byte
    EXPECT_FALSE(ConstantTimeEqual("abcdef", "bbcdef"));  // the first
    EXPECT_FALSE(ConstantTimeEqual("abcdef", "abcde"));
    EXPECT_FALSE(ConstantTimeEqual(std::string_view("a\0b", 3), std::string_view("a\0c", 3)));
}

}  // namespace

// Profile pictures: a PNG of the advertised side, the same bytes for the same id (what makes
// the ETag hold), and different players told apart.
#include <gtest/gtest.h>

#include "server/player_picture.h"

namespace {

using namespace server;

std::uint32_t BigEndian(const std::string& bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i)
        v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

TEST(PlayerPicture, TheSameIdPaintsTheSamePngAndOthersDiffer) {
    const std::string a = PaintPlayerPicture("0000000000000001");
    ASSERT_GT(a.size(), 33u);
    EXPECT_EQ(a.substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(a.substr(12, 4), "IHDR");
    EXPECT_EQ(BigEndian(a, 16), static_cast<std::uint32_t>(PlayerPictureSide));
    EXPECT_EQ(BigEndian(a, 20), static_cast<std::uint32_t>(PlayerPictureSide));
    EXPECT_EQ(PaintPlayerPicture("0000000000000001"), a);
    EXPECT_NE(PaintPlayerPicture("0000000000000002"), a);
    EXPECT_NE(PaintPlayerPicture("00000000000000ff"), a);
}

}  // namespace

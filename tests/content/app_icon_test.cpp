// The page's home-screen icons: the PNGs in web/ are what beetle-icons paints now, so the art
// and the files cannot drift apart; each is square at its side, and the rounded kind is clear
// in its corners while the filled kinds (maskable, Safari's) cover every pixel.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "content/art/app_icon.h"
#include "platform/render/png_writer.h"

namespace {

using beetle::art::AppIconFiles;
using beetle::art::IconShape;
using beetle::art::PaintAppIcon;

std::vector<std::uint8_t> FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(AppIcon, TheCommittedIconsAreWhatThePainterPaints) {
    for (const auto& file : AppIconFiles) {
        const std::string path = std::string(BEETLE_WEB_DIR) + "/" + std::string(file.name);
        SCOPED_TRACE(path);
        const std::vector<std::uint8_t> committed = FileBytes(path);
        ASSERT_FALSE(committed.empty()) << "missing: run beetle-icons web/";
        EXPECT_TRUE(committed == engine::EncodePng(PaintAppIcon(file.side, file.shape)))
            << "web/ holds other icons than the art paints: run build/dev/src/app/beetle-icons "
               "web/ and commit them";
    }
}

TEST(AppIcon, EachShapeCoversWhatALauncherShows) {
    for (const auto& file : AppIconFiles) {
        SCOPED_TRACE(std::string(file.name));
        const engine::Pixmap icon = PaintAppIcon(file.side, file.shape);
        ASSERT_EQ(icon.width(), file.side);
        ASSERT_EQ(icon.height(), file.side);
        const int last = file.side - 1;
        const int corner =
            icon.At(0, 0).a + icon.At(last, 0).a + icon.At(0, last).a + icon.At(last, last).a;
        if (file.shape == IconShape::Rounded) {
            EXPECT_EQ(corner, 0) << "the corners are clear";
        } else {
            for (const engine::Rgba& p : icon.pixels())
                ASSERT_EQ(p.a, 255) << "a filled icon has no clear pixel";
        }
        // The middle is the car, not the sky's or the road's plain colours: its body is gold.
        int gold = 0, seen = 0;
        for (int y = file.side / 3; y < file.side * 2 / 3; ++y)
            for (int x = file.side / 3; x < file.side * 2 / 3; ++x, ++seen) {
                const engine::Rgba p = icon.At(x, y);
                gold += p.r > 200 && p.g > 130 && p.b < 110;
            }
        EXPECT_GT(gold * 10, seen) << "the car's body fills the middle";
    }
}

}  // namespace

// A mipmap level made on the CPU: its size, the 2x2 average under each pixel, and clear pixels
// that lend no colour to their opaque neighbours.
#include <gtest/gtest.h>

#include "platform/render/mipmap.h"

namespace {

using engine::HalfSize;
using engine::Pixmap;
using engine::Rgba;

TEST(Mipmap, EachLevelHalvesBothSidesDownToOne) {
    struct Case {
        int w, h, halfW, halfH;
    };
    const Case cases[] = {{256, 256, 128, 128}, {4, 1, 2, 1}, {1, 4, 1, 2},
                          {1, 1, 1, 1},         {5, 3, 2, 1}, {2, 8, 1, 4}};
    for (const Case& c : cases) {
        const Pixmap half = HalfSize(Pixmap(c.w, c.h, {10, 20, 30, 255}));
        EXPECT_EQ(half.width(), c.halfW) << c.w << "x" << c.h;
        EXPECT_EQ(half.height(), c.halfH) << c.w << "x" << c.h;
        EXPECT_EQ(half.At(0, 0), (Rgba{10, 20, 30, 255})) << "a flat colour stays itself";
    }
}

TEST(Mipmap, APixelIsTheRoundedAverageOfTheBlockUnderIt) {
    Pixmap p(4, 2);
    p.Set(0, 0, {0, 0, 0, 255});
    p.Set(1, 0, {255, 0, 0, 255});
    p.Set(0, 1, {0, 255, 0, 255});
    p.Set(1, 1, {1, 0, 255, 255});
    for (int x = 2; x < 4; ++x)
        for (int y = 0; y < 2; ++y)
            p.Set(x, y, {200, 100, 50, 255});
    const Pixmap half = HalfSize(p);
    EXPECT_EQ(half.At(0, 0), (Rgba{64, 64, 64, 255}));  // 256 / 4, 255 / 4 and 255 / 4, rounded
    EXPECT_EQ(half.At(1, 0), (Rgba{200, 100, 50, 255})) << "the next block is its own";

    // A single row or column averages the pair beside it.
    Pixmap row(2, 1);
    row.Set(0, 0, {0, 0, 0, 255});
    row.Set(1, 0, {100, 100, 100, 255});
    EXPECT_EQ(HalfSize(row).At(0, 0), (Rgba{50, 50, 50, 255}));
}

TEST(Mipmap, ClearPixelsLendNoColour) {
    Pixmap edge(2, 2);  // one opaque red pixel and three clear black ones
    edge.Set(1, 1, {255, 0, 0, 255});
    EXPECT_EQ(HalfSize(edge).At(0, 0), (Rgba{255, 0, 0, 64}));

    const Pixmap clear(2, 2);
    EXPECT_EQ(HalfSize(clear).At(0, 0), (Rgba{})) << "nothing there stays nothing";

    Pixmap half(2, 2);  // half covered: the colour of what covers it
    half.Set(0, 0, {0, 0, 255, 128});
    half.Set(1, 0, {0, 0, 255, 128});
    EXPECT_EQ(HalfSize(half).At(0, 0), (Rgba{0, 0, 255, 64}));
}

}  // namespace

// The pictures of the ride's dialogs where their shapes matter: the ring is a ring all the way
// round, panels and keys keep round corners at any size, arrow keys point their own way, and
// the bubble's point reaches above its body.
#include <gtest/gtest.h>

#include <string>

#include "content/placeholder_art.h"
#include "platform/render/pixmap.h"

namespace {

using engine::Pixmap;

// The picture as the game draws it; an empty pixmap for a name the art book lacks.
Pixmap Draw(const std::string& name, float w, float h) {
    const auto pixels = beetle::PlaceholderSprite(name, w, h)->Pixels();
    EXPECT_TRUE(pixels) << name;
    return pixels ? *pixels : Pixmap(1, 1);
}

int AlphaByte(const Pixmap& p, float x, float y) {
    return p.At(static_cast<int>(x), static_cast<int>(y)).a;
}

TEST(PopupArt, TheRingIsOpaqueAllTheWayRoundAndClearInside) {
    for (const char* name : {"ring", "ring_track"}) {
        for (const float side : {480.0f, 260.0f}) {
            SCOPED_TRACE(std::string(name) + " " + std::to_string(side));
            const Pixmap p = Draw(name, side, side);
            const float c = side / 2, band = side * 194 / 460;  // the middle of the band
            EXPECT_EQ(AlphaByte(p, c, c), 0);
            EXPECT_EQ(AlphaByte(p, c + side * 0.3f, c), 0) << "the hole reaches past the clock";
            for (int i = 0; i < 16; ++i) {
                const float a = static_cast<float>(i) * engine::Pi / 8;
                EXPECT_EQ(AlphaByte(p, c + std::sin(a) * band, c - std::cos(a) * band), 255) << i;
            }
        }
    }
}

TEST(PopupArt, PanelsAndKeysKeepRoundCornersAtAnySize) {
    struct Case {
        const char* name;
        float w, h;
    };
    for (const Case& k : {Case{"popup_panel", 960, 1580}, Case{"popup_panel", 760, 600},
                          Case{"key_cap", 110, 110}, Case{"key_cap", 230, 110}}) {
        SCOPED_TRACE(std::string(k.name) + " " + std::to_string(k.w));
        const Pixmap p = Draw(k.name, k.w, k.h);
        const int w = p.width() - 1, h = p.height() - 1;
        for (const auto& [x, y] : {std::pair{0, 0}, {w, 0}, {0, h}, {w, h}})
            EXPECT_EQ(AlphaByte(p, x, y), 0);
        EXPECT_EQ(AlphaByte(p, p.width() / 2, p.height() / 2), 255);
        EXPECT_EQ(AlphaByte(p, p.width() / 2, 1), 255) << "the edge runs straight between corners";
        EXPECT_EQ(AlphaByte(p, 1, p.height() / 2), 255);
    }
}

TEST(PopupArt, ArrowKeysPointTheirOwnWayAndThePlainKeyIsBlank) {
    auto dark = [](const Pixmap& p, float x, float y) {
        const engine::Rgba c = p.At(static_cast<int>(x), static_cast<int>(y));
        return c.a == 255 && c.r < 100 && c.g < 100;
    };
    // The face's middle is at (55, 50); heads reach 28 along their way, 22 to each side.
    const Pixmap plain = Draw("key_cap", 110, 110);
    const Pixmap left = Draw("key_left", 110, 110);
    const Pixmap right = Draw("key_right", 110, 110);
    const Pixmap up = Draw("key_up", 110, 110);
    EXPECT_FALSE(dark(plain, 55, 50));
    for (const Pixmap* p : {&left, &right, &up})
        EXPECT_TRUE(dark(*p, 55, 50));
    // Near the head the arrow is wide; as near the tail, only its shaft.
    EXPECT_TRUE(dark(left, 47, 34));
    EXPECT_FALSE(dark(left, 63, 34));
    EXPECT_TRUE(dark(right, 63, 34));
    EXPECT_FALSE(dark(right, 47, 34));
    EXPECT_TRUE(dark(up, 41, 42));
    EXPECT_FALSE(dark(up, 41, 58));
}

TEST(PopupArt, TheBubblesPointReachesAboveItsBody) {
    const Pixmap p = Draw("tooltip_bubble", 540, 190);
    EXPECT_GT(AlphaByte(p, 270, 12), 200) << "the point";
    EXPECT_EQ(AlphaByte(p, 100, 12), 0) << "beside the point, above the body";
    EXPECT_EQ(AlphaByte(p, 270, 110), 255);
}

}  // namespace

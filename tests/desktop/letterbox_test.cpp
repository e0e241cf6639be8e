// Where the game sits in windows of other shapes, and where a click lands in it.
#include <gtest/gtest.h>

#if BEETLE_DESKTOP
#include "platform/backend/common/letterbox.h"

namespace {

using engine::Letterbox;

TEST(Letterbox, AWideWindowGetsBarsLeftAndRight) {
    const engine::Viewport v = Letterbox(1920, 1080);
    EXPECT_EQ(v.height, 1080);
    EXPECT_EQ(v.width, 608);  // 1080 * 9 / 16, rounded
    EXPECT_EQ(v.x, (1920 - 608) / 2);
    EXPECT_EQ(v.y, 0);
}

TEST(Letterbox, ATallWindowGetsBarsAboveAndBelow) {
    const engine::Viewport v = Letterbox(540, 1200);
    EXPECT_EQ(v.width, 540);
    EXPECT_EQ(v.height, 960);
    EXPECT_EQ(v.x, 0);
    EXPECT_EQ(v.y, 120);
}

TEST(Letterbox, AnEmptyFramebufferGivesAnEmptyViewport) {
    const engine::Viewport v = Letterbox(0, 700);
    EXPECT_EQ(v.width, 0);
    EXPECT_EQ(v.height, 0);
}

TEST(Letterbox, TheCursorIsFlippedScaledToDensityAndMovedIntoTheViewport) {
    // A window of 960x540 points on a double-density screen, the game centred in it.
    const engine::Viewport v = Letterbox(1920, 1080);
    const engine::Vec2 top = engine::CursorToViewport({480, 0}, {960, 540}, {1920, 1080}, v);
    EXPECT_FLOAT_EQ(top.x, 960.0f - v.x);
    EXPECT_FLOAT_EQ(top.y, 1080.0f);
    const engine::Vec2 bottomLeft =
        engine::CursorToViewport({static_cast<float>(v.x) / 2, 540}, {960, 540}, {1920, 1080}, v);
    EXPECT_FLOAT_EQ(bottomLeft.x, 0.0f);
    EXPECT_FLOAT_EQ(bottomLeft.y, 0.0f);
}

}  // namespace
#endif

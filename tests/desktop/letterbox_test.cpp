// Where the game sits in windows of other shapes, and where a click lands in it.
#include <gtest/gtest.h>

#if BEETLE_DESKTOP
#include "platform/backend/common/letterbox.h"

namespace {

using engine::Letterbox;
using engine::Viewport;

constexpr float NineBySixteen = 9.0f / 16.0f;  // a recorded ride's phone

TEST(GameArea, EveryPortraitShapeUpToThreeByFourIsTheGameWhole) {
    struct Case {
        int width, height;
        const char* shape;
    };
    const Case cases[] = {
        {1179, 2556, "a tall phone (about 9:19.5)"},
        {1080, 2640, "9:22"},
        {1080, 1920, "9:16"},
        {1536, 2048, "a tablet's 3:4"},
        {540, 1200, "narrower than 9:22: the camera keeps the road's width"},
        {300, 400, "3:4 exactly"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::GameArea(c.width, c.height), (Viewport{0, 0, c.width, c.height}))
            << c.shape;
}

TEST(GameArea, AWiderWindowKeepsAThreeByFourColumnInItsMiddle) {
    struct Case {
        int width, height;
        Viewport column;
    };
    const Case cases[] = {
        {1600, 900, {462, 0, 675, 900}},    // landscape: 900 * 3 / 4
        {1920, 1080, {555, 0, 810, 1080}},  // a desktop's full screen
        {1000, 1000, {125, 0, 750, 1000}},  // square
        {301, 400, {0, 0, 300, 400}},       // a pixel wider than 3:4: no band to speak of
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::GameArea(c.width, c.height), c.column) << c.width << "x" << c.height;
}

TEST(GameArea, AnEmptyFramebufferGivesAnEmptyViewport) {
    EXPECT_EQ(engine::GameArea(0, 700), Viewport{});
    EXPECT_EQ(engine::GameArea(700, 0), Viewport{});
    EXPECT_EQ(engine::GameArea(-5, 700), Viewport{});
}

TEST(Letterbox, AWideWindowGetsBarsLeftAndRight) {
    const engine::Viewport v = Letterbox(1920, 1080, NineBySixteen);
    EXPECT_EQ(v.height, 1080);
    EXPECT_EQ(v.width, 608);  // 1080 * 9 / 16, rounded
    EXPECT_EQ(v.x, (1920 - 608) / 2);
    EXPECT_EQ(v.y, 0);
}

TEST(Letterbox, ATallWindowGetsBarsAboveAndBelow) {
    const engine::Viewport v = Letterbox(540, 1200, NineBySixteen);
    EXPECT_EQ(v.width, 540);
    EXPECT_EQ(v.height, 960);
    EXPECT_EQ(v.x, 0);
    EXPECT_EQ(v.y, 120);
}

TEST(Letterbox, AnEmptyFramebufferGivesAnEmptyViewport) {
    const engine::Viewport v = Letterbox(0, 700, NineBySixteen);
    EXPECT_EQ(v.width, 0);
    EXPECT_EQ(v.height, 0);
}

TEST(Letterbox, ARecordedScreenIsShownInItsOwnShape) {
    // A ride played on a 1080x1920 phone, watched in a tall window and in a landscape one.
    EXPECT_EQ(engine::ScreenOfItsShape(540, 1200, 1080, 1920), (Viewport{0, 120, 540, 960}));
    EXPECT_EQ(engine::ScreenOfItsShape(1600, 900, 1080, 1920), (Viewport{547, 0, 506, 900}));
    EXPECT_EQ(engine::ScreenOfItsShape(540, 960, 1080, 1920), (Viewport{0, 0, 540, 960}));
    // A screen without a size is the window's game area.
    EXPECT_EQ(engine::ScreenOfItsShape(1600, 900, 0, 0), engine::GameArea(1600, 900));
}

TEST(Letterbox, TheCursorIsFlippedScaledToDensityAndMovedIntoTheViewport) {
    // A window of 960x540 points on a double-density screen, the game centred in it.
    const engine::Viewport v = engine::GameArea(1920, 1080);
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

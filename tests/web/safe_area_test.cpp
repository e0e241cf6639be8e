// Where the browser's insets fall on the letterboxed game area: the safe area the game's
// panels fit into, in the game's own screen pixels.
#include <gtest/gtest.h>

#include "platform/backend/web/safe_area.h"

namespace {

using engine::PageInsets;
using engine::Rect;
using engine::SafeAreaOf;
using engine::Viewport;

struct Case {
    const char* what;
    int fbWidth, fbHeight;
    Viewport viewport;  // the 9:16 letterbox in that framebuffer
    PageInsets insets;
    float ratio;
    Rect expected;
};

class SafeArea : public ::testing::TestWithParam<Case> {};

TEST_P(SafeArea, IsTheGameAreaLessWhatTheInsetsCover) {
    const Case& c = GetParam();
    const Rect got = SafeAreaOf(c.viewport, c.fbWidth, c.fbHeight, c.insets, c.ratio);
    EXPECT_FLOAT_EQ(got.x, c.expected.x) << c.what;
    EXPECT_FLOAT_EQ(got.y, c.expected.y) << c.what;
    EXPECT_FLOAT_EQ(got.width, c.expected.width) << c.what;
    EXPECT_FLOAT_EQ(got.height, c.expected.height) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Pages, SafeArea,
    ::testing::Values(
        // 1080x1920 exactly 9:16: the game fills the page.
        Case{"no insets", 1080, 1920, {0, 0, 1080, 1920}, {}, 3, {0, 0, 1080, 1920}},
        // A notch of 47 CSS px on top and a home bar of 34 at the bottom, three pixels each.
        Case{"notch and home bar",
             1080,
             1920,
             {0, 0, 1080, 1920},
             {47, 0, 34, 0},
             3,
             {0, 102, 1080, 1920 - 141 - 102}},
        // A tall phone (1170x2532 at 3): the game is 1170x2080, centred with 226 px above and
        // below; a 47 px notch (141 framebuffer px) stays inside the bar, so nothing is lost.
        Case{"a notch within the bar",
             1170,
             2532,
             {0, 226, 1170, 2080},
             {47, 0, 34, 0},
             3,
             {0, 0, 1170, 2080}},
        // Held sideways: insets left and right, the game a narrow column in the middle that
        // they do not reach.
        Case{"sideways", 2532, 1170, {937, 0, 658, 1170}, {0, 47, 21, 47}, 3, {0, 63, 658, 1107}},
        // Insets larger than the page leave no area, never a negative one.
        Case{"insets past the page",
             360,
             640,
             {0, 0, 360, 640},
             {400, 0, 400, 0},
             1,
             {0, 400, 360, 0}},
        // A ratio the browser could not tell counts as 1.
        Case{"no ratio", 360, 640, {0, 0, 360, 640}, {10, 5, 20, 5}, 0, {5, 20, 350, 610}}));

}  // namespace

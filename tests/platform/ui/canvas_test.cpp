/*
 * Checks that the root canvas fits its reference size into the screen and that a nested canvas
 * leaves its own rect alone. The layout is made first, then the device's screen size is changed
 * and a frame stepped, after which scale, position and the world rects of the children are
 * compared with the new screen.
 */
#include "platform/ui/canvas.h"
#include <string>

#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"
#include "ui_fixture.h"

namespace {

using engine::RectTransform;
using engine::Vec2;
using ui_testing::UiTest;

struct ScreenCase {
    int width, height;
    float scale;
    Vec2 canvasSize;
};

class CanvasScale : public UiTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(CanvasScale, FitsTheReferenceIntoTheScreen) {
    const ScreenCase s = GetParam();
    // Laid out on the reference screen, before the screen changes shape: a top-right badge
    // and a full-screen panel must still sit in the corner and cover the screen after.
    auto& brt = *MakeRect("Badge", {100, 100}).GetComponent<RectTransform>();
    brt.anchorMin = brt.anchorMax = brt.pivot = {1, 1};
    brt.SetAnchoredPosition({0, 0});
    // With anchors in opposite corners and no size of its own, the panel takes the size of its
    // parent.
    auto& panel = *MakeRect("Panel", {}).GetComponent<RectTransform>();
    panel.anchorMin = {0, 0};
    panel.anchorMax = {1, 1};
    panel.SetAnchoredPosition({0, 0});
    engine().device().screenWidth = s.width;
    engine().device().screenHeight = s.height;
    // The canvas takes up the new screen size during the frame, so the checks must come after this
    // step.
    Step();

    const engine::Transform& t = canvas().transform();
    EXPECT_FLOAT_EQ(canvas().scaleFactor(), s.scale);
    EXPECT_EQ(t.position(), (engine::Vec3{s.width / 2.0f, s.height / 2.0f, 0}));
    EXPECT_EQ(t.localScale, (engine::Vec3{s.scale, s.scale, s.scale}));
    const auto& crt = *canvas().GetComponent<RectTransform>();
    EXPECT_NEAR(crt.size().x, s.canvasSize.x, 1e-2f);
    EXPECT_NEAR(crt.size().y, s.canvasSize.y, 1e-2f);

    const engine::Rect r = brt.WorldRect();
    EXPECT_NEAR(r.max().x, s.width, 1e-2f);
    EXPECT_NEAR(r.max().y, s.height, 1e-2f);
    EXPECT_NEAR(r.width, 100 * s.scale, 1e-2f);
    const engine::Rect full = panel.WorldRect();
    EXPECT_NEAR(full.x, 0, 1e-2f);
    EXPECT_NEAR(full.y, 0, 1e-2f);
    EXPECT_NEAR(full.width, s.width, 1e-2f);
    EXPECT_NEAR(full.height, s.height, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Screens, CanvasScale,
                         ::testing::Values(ScreenCase{540, 960, 0.5f, {1080, 1920}},
                                           // A wide screen: height decides, the width grows.
                                           ScreenCase{2160, 1920, 1.0f, {2160, 1920}},
                                           ScreenCase{1440, 3200, 1.3333334f, {1080, 2400}}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

TEST_F(UiTest, NestedCanvasIsAPlainRect) {
    auto& inner = MakeRect("Inner", {200, 100}, {50, 0});
    auto& c = inner.AddComponent<engine::Canvas>();
    Step();
    EXPECT_FALSE(c.isRootCanvas());
    EXPECT_EQ(inner.transform().localScale, (engine::Vec3{1, 1, 1}));
    // The root canvas is centred at 540 with scale 1, so an offset of 50 gives 590; rescaling or
    // centring the nested canvas again would move it.
    EXPECT_NEAR(inner.transform().position().x, 590, 1e-3f);
}

}  // namespace

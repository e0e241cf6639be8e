/*
 * Checks how a rect's place and size come from its anchors, pivot, sizeDelta and its parent's
 * rect, and how they turn into screen coordinates. A table of layouts covers point and stretched
 * anchors; the other tests cover moves through the transform, SetSize, scaled parents and a parent
 * without a rect. The anchored position is not separate state: it is worked out from the
 * transform's localPosition and the current anchors, so changing either changes what is read.
 */
#include "platform/ui/rect_transform.h"
#include "platform/core/game_object.h"
#include "ui_fixture.h"

namespace {

using engine::RectTransform;
using engine::Vec2;
using ui_testing::ScreenCentre;
using ui_testing::UiTest;

// The third argument names the case in a failure message, which the table loop needs to tell its
// rows apart.
void ExpectNear(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

// A child of a 400x200 parent centred on the canvas, so the parent's rect spans
// (-200, -100) to (200, 100) in its own space.
struct LayoutCase {
    const char* name;
    // What the test sets on the rect; the fields after these are what it expects back.
    Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    // worldMin is in screen pixels, with the parent's centre at (540, 960).
    Vec2 localPosition, size, worldMin;
};

// For the top right corner, the anchor is at (200, 100), and the offset (-5, -5) puts the pivot at
// (195, 95). With pivot (1, 1) the 100x50 rect starts at (95, 45), which is (635, 1005) on screen.
// Where anchors stretch, sizeDelta is added to their span: 400 - 20 = 380.
const LayoutCase kLayouts[] = {
    {"centred",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {100, 50},
     {10, 20},
     {10, 20},
     {100, 50},
     {500, 955}},
    {"bottom left corner",
     {0, 0},
     {0, 0},
     {0, 0},
     {100, 50},
     {10, 20},
     {-190, -80},
     {100, 50},
     {350, 880}},
    {"top right corner",
     {1, 1},
     {1, 1},
     {1, 1},
     {100, 50},
     {-5, -5},
     {195, 95},
     {100, 50},
     {635, 1005}},
    {"stretched with a margin",
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {-20, -40},
     {0, 0},
     {0, 0},
     {380, 160},
     {350, 880}},
    {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 30}, {0, -10}, {0, 90}, {400, 30}, {340, 1020}},
    {"stretched, pivot bottom left",
     {0, 0},
     {1, 1},
     {0, 0},
     {0, 0},
     {0, 0},
     {-200, -100},
     {400, 200},
     {340, 860}},
};

TEST_F(UiTest, AnchoredPositionAndSizeFollowAnchorsAndPivot) {
    auto& parent = MakeRect("Parent", {400, 200});
    for (const LayoutCase& c : kLayouts) {
        auto& rt = *MakeRect(c.name, {}, {}, &parent.transform()).GetComponent<RectTransform>();
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.pivot = c.pivot;
        rt.sizeDelta = c.sizeDelta;
        // Comes after the anchors and pivot because it uses them to write localPosition; changing
        // the anchors afterwards would keep the rect in place and alter its anchored position.
        rt.SetAnchoredPosition(c.anchoredPosition);

        ExpectNear(rt.transform().localPosition.xy(), c.localPosition, c.name);
        ExpectNear(rt.anchoredPosition(), c.anchoredPosition, c.name);
        ExpectNear(rt.size(), c.size, c.name);
        // rect() is measured from the pivot, so a 100x50 rect with pivot (1, 1) starts at (-100,
        // -50).
        ExpectNear(rt.rect().min(), -Vec2::Scale(c.pivot, c.size), c.name);
        ExpectNear(rt.WorldRect().min(), c.worldMin, c.name);
        ExpectNear(rt.WorldRect().size(), c.size, c.name);
    }
}

TEST_F(UiTest, AnchoredPositionIsReadFromTheTransformAndNeverDrifts) {
    auto& parent = MakeRect("Parent", {400, 200});
    auto& rt = *MakeRect("Child", {50, 50}, {}, &parent.transform()).GetComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = {0, 0};
    rt.SetAnchoredPosition({30, 40});

    // Moved through the transform (as a tween on localPosition would).
    rt.transform().localPosition = {0, 0, 7};
    // The parent's centre, seen from its bottom left corner at (-200, -100).
    ExpectNear(rt.anchoredPosition(), {200, 100}, "after moving the transform");
    // Re-anchoring keeps where it is and reports the new offset.
    rt.anchorMin = rt.anchorMax = {1, 1};
    ExpectNear(rt.anchoredPosition(), {-200, -100}, "after re-anchoring");
    // Setting it writes x and y only.
    rt.SetAnchoredPosition({0, 0});
    // The anchor corner itself, with the z of 7 left alone.
    EXPECT_EQ(rt.transform().localPosition, (engine::Vec3{200, 100, 7}));
}

TEST_F(UiTest, SetSizeWorksAgainstStretchedAnchors) {
    auto& parent = MakeRect("Parent", {400, 200});
    auto& rt = *MakeRect("Child", {}, {}, &parent.transform()).GetComponent<RectTransform>();
    rt.anchorMin = {0, 0};
    rt.anchorMax = {0.5f, 1};
    rt.SetSize({150, 220});
    // The anchors span half of 400 and the whole of 200, so sizeDelta is 150 - 200 = -50 and 220 -
    // 200 = 20.
    ExpectNear(rt.sizeDelta, {-50, 20}, "sizeDelta");
    ExpectNear(rt.size(), {150, 220}, "size");
}

TEST_F(UiTest, WorldRectIncludesScaleUpTheChain) {
    auto& parent = MakeRect("Parent", {400, 200});
    parent.transform().localScale = {2, 2, 1};
    auto& child = MakeRect("Child", {100, 50}, {10, 0}, &parent.transform());
    const engine::Rect r = child.GetComponent<RectTransform>()->WorldRect();
    ExpectNear(r.size(), {200, 100}, "size");
    // The parent's scale doubles the child's offset of 10 as well as its size.
    ExpectNear(r.center(), ScreenCentre + Vec2{20, 0}, "centre");
}

TEST_F(UiTest, ObjectUnderAPlainParentMeasuresAgainstTheCanvas) {
    // Half the reference size each way, so a canvas unit covers half a pixel.
    engine().device().screenWidth = 540;
    engine().device().screenHeight = 960;
    // This object gets no RectTransform, so the child's anchors stretch over the canvas instead.
    auto& holder = Make("Plain", &canvas().transform());
    auto& rt = *MakeRect("Full", {}, {}, &holder.transform()).GetComponent<RectTransform>();
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    rt.sizeDelta = {};
    Step();
    ExpectNear(rt.size(), {1080, 1920}, "canvas units");
    ExpectNear(rt.WorldRect().size(), {540, 960}, "screen pixels");
}

}  // namespace

// Fitting a panel to the screen's safe area: the anchors as the area's share of the screen,
// the offsets kept, the first frame always fitting, later frames only after a change, and a
// screen without a size left alone.
#include <string>

#include "platform/core/device.h"
#include "platform/core/math.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "scenes/safe_area_checker.h"
#include "support/engine_fixture.h"

namespace {

using beetle::SafeAreaChecker;
using engine::Rect;
using engine::Vec2;

// Anchors the checker never sets itself: seeing them after a frame means it did not apply.
constexpr Vec2 MarkMin{0.2f, 0.3f};
constexpr Vec2 MarkMax{0.4f, 0.5f};

struct Screen {
    int width;
    int height;
    Rect safeArea;
};

class SafeAreaCheckerTest : public testing_support::EngineTest {
  protected:
    // A canvas with the panel to fit, authored with centred anchors and offsets of its own.
    // Nothing has run yet.
    void Build(const Screen& s) {
        SetScreen(s);
        engine().BeginBuild();
        engine::GameObject& canvas = Make("Canvas");
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();
        engine::GameObject& panelObject = Make("SafePanel", &canvas.transform());
        panel = &panelObject.AddComponent<engine::RectTransform>();
        panel->sizeDelta = {-20, -40};
        panel->SetAnchoredPosition({5, 7});
        checker = &panelObject.AddComponent<SafeAreaChecker>();
        engine().EndBuild();
    }

    void SetScreen(const Screen& s) {
        engine().device().screenWidth = s.width;
        engine().device().screenHeight = s.height;
        engine().device().safeArea = s.safeArea;
    }
    void Mark() { panel->SetAnchors(MarkMin, MarkMax); }
    bool Marked() const { return panel->anchorMin == MarkMin && panel->anchorMax == MarkMax; }
    void ExpectAnchors(Vec2 min, Vec2 max) const {
        EXPECT_FLOAT_EQ(panel->anchorMin.x, min.x);
        EXPECT_FLOAT_EQ(panel->anchorMin.y, min.y);
        EXPECT_FLOAT_EQ(panel->anchorMax.x, max.x);
        EXPECT_FLOAT_EQ(panel->anchorMax.y, max.y);
    }

    engine::RectTransform* panel = nullptr;
    SafeAreaChecker* checker = nullptr;
};

constexpr Screen Portrait{1080, 1920, {0, 0, 1080, 1920}};
constexpr Screen NotchedPortrait{1080, 2400, {0, 0, 1080, 2300}};
constexpr Screen NotchedLandscape{2400, 1080, {100, 0, 2300, 1080}};

TEST_F(SafeAreaCheckerTest, AnchorsAreTheSafeAreasShareOfTheScreen) {
    struct Case {
        const char* name;
        Screen screen;
        Vec2 min;
        Vec2 max;
    };
    const Case table[] = {
        {"the whole screen", Portrait, {0, 0}, {1, 1}},
        {"a 100-pixel notch at the top", NotchedPortrait, {0, 0}, {1, 2300.0f / 2400}},
        {"turned, the notch on the left", NotchedLandscape, {100.0f / 2400, 0}, {1, 1}},
        {"a notch and a bar at the bottom",
         {1080, 2400, {0, 60, 1080, 2240}},
         {0, 60.0f / 2400},
         {1, 2300.0f / 2400}},
        {"rounded corners on all sides",
         {1000, 2000, {50, 40, 900, 1900}},
         {0.05f, 0.02f},
         {0.95f, 0.97f}},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        Recreate({});
        Build(c.screen);
        Step(1);
        ExpectAnchors(c.min, c.max);
    }
}

TEST_F(SafeAreaCheckerTest, OffsetsFromTheAnchorsAreKept) {
    Build(NotchedPortrait);
    const Vec2 pivot = panel->pivot;
    Step(1);
    ASSERT_FALSE(Marked());
    EXPECT_EQ(panel->sizeDelta, (Vec2{-20, -40}));
    EXPECT_NEAR(panel->anchoredPosition().x, 5, 1e-3f);
    EXPECT_NEAR(panel->anchoredPosition().y, 7, 1e-3f);
    EXPECT_EQ(panel->pivot, pivot);
}

TEST_F(SafeAreaCheckerTest, FirstFrameAlwaysFits) {
    struct Case {
        const char* name;
        Screen screen;
        Vec2 min;
        Vec2 max;
    };
    const Case table[] = {
        {"the whole screen", Portrait, {0, 0}, {1, 1}},
        // Equal to the all-zero area it starts from, and still applied.
        {"a safe area of nothing", {1080, 1920, {0, 0, 0, 0}}, {0, 0}, {0, 0}},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        Recreate({});
        Build(c.screen);
        Mark();
        Step(1);
        ExpectAnchors(c.min, c.max);
    }
}

// Anchors set by hand between frames show whether a frame fitted the panel again.
TEST_F(SafeAreaCheckerTest, FitsAgainOnlyWhenTheSafeAreaChanges) {
    Build(NotchedPortrait);
    Step(1);

    Mark();
    Step(3);
    EXPECT_TRUE(Marked()) << "an unchanged safe area is not applied again";

    SetScreen(NotchedLandscape);  // the phone turned
    Step(1);
    ExpectAnchors({100.0f / 2400, 0}, {1, 1});

    Mark();
    Step(3);
    EXPECT_TRUE(Marked()) << "nor after a turn that has been applied";

    engine().device().safeArea = {0, 0, 2400, 1080};  // the notch's area given back
    Step(1);
    ExpectAnchors({0, 0}, {1, 1});
}

// The same pixels are another share of a screen of another size.
TEST_F(SafeAreaCheckerTest, FitsAgainWhenTheScreenChangesSizeUnderTheSameArea) {
    Build(Portrait);
    Step(1);
    Mark();
    engine().device().screenHeight = 2400;  // safe area still {0, 0, 1080, 1920}
    Step(1);
    ExpectAnchors({0, 0}, {1, 1920.0f / 2400});
}

TEST_F(SafeAreaCheckerTest, ApplySafeAreaFitsAtOnce) {
    Build(NotchedPortrait);
    Step(1);
    Mark();
    checker->ApplySafeArea();
    ExpectAnchors({0, 0}, {1, 2300.0f / 2400});
}

// A screen without a size has no shares: the panel waits, as it is, until it has one.
TEST_F(SafeAreaCheckerTest, ScreenWithoutASizeLeavesThePanelUntilItHasOne) {
    const Screen table[] = {
        {0, 0, {0, 0, 0, 0}},
        {1080, 0, {0, 0, 1080, 0}},
        {0, 1920, {0, 0, 0, 1920}},
    };
    for (const Screen& empty : table) {
        SCOPED_TRACE(std::to_string(empty.width) + "x" + std::to_string(empty.height));
        Recreate({});
        Build(empty);
        Mark();
        Step(2);
        EXPECT_TRUE(Marked());
        checker->ApplySafeArea();
        EXPECT_TRUE(Marked());

        SetScreen(NotchedPortrait);
        Step(1);
        ExpectAnchors({0, 0}, {1, 2300.0f / 2400});
    }
}

// A window shrunk to nothing and given back its size, safe area unchanged: it stays fitted.
TEST_F(SafeAreaCheckerTest, ScreenLosingItsSizeForAWhileKeepsTheFit) {
    Build(NotchedPortrait);
    Step(1);
    SetScreen({0, 0, {0, 0, 0, 0}});
    Step(2);
    ExpectAnchors({0, 0}, {1, 2300.0f / 2400});
    SetScreen(NotchedPortrait);
    Step(1);
    ExpectAnchors({0, 0}, {1, 2300.0f / 2400});
}

}  // namespace

namespace {

// What hangs inside the panel follows the edge it hangs from when a notch narrows the panel.
TEST_F(SafeAreaCheckerTest, WhatHangsFromAnEdgeMovesWithIt) {
    Build(Portrait);
    Step();
    engine::GameObject& badge = Make("Badge", &panel->transform());
    auto& rect = badge.AddComponent<engine::RectTransform>();
    rect.anchorMin = rect.anchorMax = {1, 1};  // the top-right corner
    rect.sizeDelta = {100, 100};
    rect.SetAnchoredPosition({-60, -60});
    const Rect before = rect.WorldRect();
    const Rect panelBefore = panel->WorldRect();

    SetScreen({1080, 1920, {0, 0, 1080, 1820}});  // 100 pixels off the top
    Step();
    const Rect after = rect.WorldRect();
    const Rect panelAfter = panel->WorldRect();
    const float panelTopMoved =
        (panelAfter.y + panelAfter.height) - (panelBefore.y + panelBefore.height);
    EXPECT_LT(panelTopMoved, -1) << "the panel's top came down";
    EXPECT_NEAR((after.y + after.height) - (before.y + before.height), panelTopMoved, 0.01f);
    EXPECT_NEAR(after.x, before.x, 0.01f) << "nothing moved sideways";
    EXPECT_NEAR(after.width, before.width, 0.01f);
}

}  // namespace

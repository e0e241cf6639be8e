/*
 * Runs the UI tween shortcuts on real components and checks the values halfway and at the end,
 * which component counts as the target, and what killing a tween or destroying its target does.
 * The fixture builds one widget with a rect, a fade group and an image, plus a text child. A table
 * pairs a function that starts a tween with one that reads the tweened value, and one loop steps
 * the engine through every row.
 */
#include "platform/ui/ui_tweens.h"

#include <array>
#include <functional>

#include "platform/core/engine.h"
#include "platform/ui/fade_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui_fixture.h"

namespace {

using engine::Color;
using engine::Ease;
using engine::Tween;
using engine::Tweens;
using engine::UiTweens;
using engine::Vec2;
using ui_testing::UiTest;
using Values = std::array<float, 4>;

// The overloads pad their value with zeros to four floats, so that a single loop can compare
// sizes, alphas and colours.
Values Of(Vec2 v) {
    return {v.x, v.y, 0, 0};
}
Values Of(float a) {
    return {a, 0, 0, 0};
}
Values Of(Color c) {
    return {c.r, c.g, c.b, c.a};
}

// One UI object with every tweened part; anchored off-centre so that the anchored position
// differs from the local position.
class UiTweensTest : public UiTest {
  public:  // read by the table's accessors
    UiTweensTest() {
        auto& parent = MakeRect("Parent", {400, 200});
        auto& go = MakeRect("Widget", {100, 100}, {}, &parent.transform());
        rect = go.GetComponent<engine::RectTransform>();
        rect->anchorMin = rect->anchorMax = {0, 0};
        group = &go.AddComponent<engine::FadeGroup>();
        image = &go.AddComponent<engine::Image>();
        text = &MakeRect("Label", {100, 40}, {}, &go.transform()).AddComponent<engine::Text>();
        // Needed after the anchors move: the widget was placed at the parent's centre, which reads
        // as (200, 100) from the bottom left corner, and Reset brings that to zero.
        Reset();
    }
    // The half column of the table is worked out from these starting values, so changing one here
    // means changing the table.
    void Reset() {
        rect->sizeDelta = {100, 100};
        rect->SetAnchoredPosition({0, 0});
        group->alpha = 1;
        image->color = {1, 0, 0, 1};
        text->color = Color::White();
    }

    engine::RectTransform* rect = nullptr;
    engine::FadeGroup* group = nullptr;
    engine::Image* image = nullptr;
    engine::Text* text = nullptr;
};

struct TweenCase {
    const char* name;
    std::function<Tween(UiTweensTest&)> start;  // one second long
    std::function<Values(UiTweensTest&)> read;
    // The midpoint and the target: a size going from (100, 100) to (300, 50) passes (200, 75).
    Values half, end;
};

TEST_F(UiTweensTest, EachShortcutMovesItsValueToTheEnd) {
    const TweenCase cases[] = {
        {"size",
         [](UiTweensTest& t) {
             return UiTweens::Size(*t.rect, {300, 50}, 1);
         },
         [](UiTweensTest& t) { return Of(t.rect->sizeDelta); },
         {200, 75, 0, 0},
         {300, 50, 0, 0}},
        {"anchored position",
         [](UiTweensTest& t) {
             return UiTweens::AnchorPos(*t.rect, {100, -40}, 1);
         },
         [](UiTweensTest& t) { return Of(t.rect->anchoredPosition()); },
         {50, -20, 0, 0},
         {100, -40, 0, 0}},
        {"group fade",
         [](UiTweensTest& t) { return UiTweens::Fade(*t.group, 0, 1); },
         [](UiTweensTest& t) { return Of(t.group->alpha); },
         {0.5f, 0, 0, 0},
         {0, 0, 0, 0}},
        {"image fade",
         [](UiTweensTest& t) { return UiTweens::Fade(*t.image, 0.2f, 1); },
         [](UiTweensTest& t) { return Of(t.image->color); },
         {1, 0, 0, 0.6f},
         {1, 0, 0, 0.2f}},
        {"image colour",
         [](UiTweensTest& t) {
             return UiTweens::Color(*t.image, {0, 0, 1, 0.5f}, 1);
         },
         [](UiTweensTest& t) { return Of(t.image->color); },
         {0.5f, 0, 0.5f, 0.75f},
         {0, 0, 1, 0.5f}},
        {"text colour",
         [](UiTweensTest& t) {
             return UiTweens::Color(*t.text, {0, 0, 0, 0}, 1);
         },
         [](UiTweensTest& t) { return Of(t.text->color); },
         {0.5f, 0.5f, 0.5f, 0.5f},
         {0, 0, 0, 0}},
    };
    for (const TweenCase& c : cases) {
        // The rows share one widget, and two of them drive the image's colour, so each must start
        // from the same state. The previous row's tween has run its full second by now.
        Reset();
        // Linear easing is what makes the halfway value the plain midpoint.
        c.start(*this).SetEase(Ease::Linear);
        // Thirty steps make half a second. The size row moves 200 units in a second, so being one
        // step out would miss by about 3.3, far beyond the tolerance.
        Step(30);
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_NEAR(c.read(*this)[i], c.half[i], 0.02f) << c.name << " halfway, " << i;
        Step(30);
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ(c.read(*this)[i], c.end[i]) << c.name << " at the end, " << i;
    }
}

TEST_F(UiTweensTest, TheComponentIsTheTarget) {
    UiTweens::Fade(*group, 0, 1);
    UiTweens::Color(*image, {0, 0, 0, 1}, 1);
    EXPECT_TRUE(Tweens::IsTweening(*group));
    EXPECT_TRUE(Tweens::IsTweening(*image));
    // The tweens belong to the components, not to the transform of the object that carries them.
    EXPECT_FALSE(Tweens::IsTweening(rect->transform()));
    // The result is the number of tweens ended; the image's tween on the same object goes on and
    // reaches its end below.
    EXPECT_EQ(Tweens::Kill(*group), 1);
    Step(60);
    EXPECT_FLOAT_EQ(group->alpha, 1);  // killed before it moved
    EXPECT_EQ(image->color, (Color{0, 0, 0, 1}));
}

TEST_F(UiTweensTest, DestroyingTheTargetEndsItsTween) {
    const Tween t = UiTweens::Size(*rect, {10, 10}, 1);
    // Ten of sixty steps, so the tween is still under way when its target goes.
    Step(10);
    // From here on rect must not be used, so the checks go through the tween handle and the
    // overall count.
    engine::Destroy(rect->gameObject());
    Step(60);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

}  // namespace

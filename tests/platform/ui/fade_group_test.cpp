/*
 * Checks how a fade group affects the pointer and the opacity of what hangs under it. PopupTest
 * lays a popup over a full-screen button; its listeners collect the names of clicked buttons, and
 * ClickAt returns the names gathered by one click. The tests switch the group's flags and compare
 * who was clicked. The last test does without the popup, nests two groups and reads the combined
 * alpha.
 */
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/fade_group.h"
#include "platform/ui/image.h"
#include "ui_fixture.h"

namespace {

using engine::Button;
using engine::FadeGroup;
using engine::Vec2;
using ui_testing::ScreenCentre;
using ui_testing::UiTest;

// A full-screen button beneath a 400x400 popup with a fade group and one small button.
class PopupTest : public UiTest {
  protected:
    // Below is made before Popup, so the popup lies on top of it. Ok sits two levels under the
    // group, through Panel, and covers x 50 to 150 from the screen centre.
    PopupTest() {
        Watch(MakeRect("Below", {1080, 1920}).AddComponent<Button>());
        auto& popup = MakeRect("Popup", {400, 400});
        group = &popup.AddComponent<FadeGroup>();
        auto& panel = MakeRect("Panel", {400, 400}, {}, &popup.transform());
        ok = &MakeRect("Ok", {100, 100}, {100, 0}, &panel.transform()).AddComponent<Button>();
        Watch(*ok);
    }
    void Watch(Button& b) {
        b.onClick.Add(b, [this, n = b.name()] { clicked.push_back(n); });
    }
    std::vector<std::string> ClickAt(Vec2 at) {
        // Emptied first so that the result holds this click alone.
        clicked.clear();
        Click(at);
        return clicked;
    }

    FadeGroup* group = nullptr;
    Button* ok = nullptr;
    std::vector<std::string> clicked;
};

struct BlockCase {
    bool catchesInput;
    Vec2 at;
    const char* clicked;  // "" for none
};

TEST_F(PopupTest, AGroupCatchingInputBlocksWhatIsBeneathAndOneNotCatchingLetsItThrough) {
    const BlockCase cases[] = {
        {true, {-100, 0}, ""},  // over the popup where it has no control
        {true, {100, 0}, "Ok"},      {true, {300, 0}, "Below"},   // outside the popup
        {false, {-100, 0}, "Below"}, {false, {100, 0}, "Below"},  // its children get nothing
        {false, {300, 0}, "Below"},
    };
    for (const BlockCase& c : cases) {
        group->catchesInput = c.catchesInput;
        const auto got = ClickAt(ScreenCentre + c.at);
        const std::vector<std::string> want =
            *c.clicked ? std::vector<std::string>{c.clicked} : std::vector<std::string>{};
        EXPECT_EQ(got, want) << "catchesInput " << c.catchesInput << " at x " << c.at.x;
    }
}

TEST_F(PopupTest, ADisabledGroupNeitherBlocksNorFades) {
    group->enabled = false;
    group->alpha = 0;
    // The point is inside the popup, whose left edge is at x -200, but beside Ok.
    EXPECT_EQ(ClickAt(ScreenCentre + Vec2{-100, 0}), std::vector<std::string>{"Below"});
    // Were the group counted, its alpha of 0 would bring this to 0.
    EXPECT_FLOAT_EQ(ok->GetComponent<engine::RectTransform>()->effectiveAlpha(), 1);
}

TEST_F(UiTest, EffectiveAlphaIsTheProductOfTheGroupsAbove) {
    auto& outer = MakeRect("Outer", {100, 100});
    outer.AddComponent<FadeGroup>().alpha = 0.5f;
    auto& inner = MakeRect("Inner", {100, 100}, {}, &outer.transform());
    inner.AddComponent<FadeGroup>().alpha = 0.4f;
    auto& image = MakeRect("Image", {10, 10}, {}, &inner.transform()).AddComponent<engine::Image>();
    image.color.a = 0.5f;  // the colour's own alpha is not part of it

    // 0.5 * 0.4 = 0.2; counting the colour's alpha as well would give 0.1.
    EXPECT_FLOAT_EQ(image.effectiveAlpha(), 0.2f);
    // An object's own group counts, but not one further down, which would make this 0.2 too.
    EXPECT_FLOAT_EQ(outer.GetComponent<engine::RectTransform>()->effectiveAlpha(), 0.5f);
}

}  // namespace

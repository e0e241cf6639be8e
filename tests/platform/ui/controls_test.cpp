/*
 * Drives toggles, sliders and input fields both from code and through simulated presses and keys.
 * Tests build rects under the canvas, attach a control, record what its events report and compare
 * that record with the control's state and the look of its parts. Silent setters are checked to
 * change state and look without an entry in the record. The last tests cover cloning a template
 * with controls and the scene check for objects that lack a rect.
 */
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/authoring_check.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "ui_fixture.h"

namespace {

using engine::InputContentType;
using engine::InputField;
using engine::RectTransform;
using engine::Slider;
using engine::Toggle;
using engine::Vec2;
using ui_testing::ScreenCentre;
using ui_testing::UiTest;

TEST_F(UiTest, ToggleNotifiesOnlyThroughSetAndClicks) {
    auto& go = MakeRect("Sound", {100, 100});
    auto& check = Make("Check", &go.transform());
    auto& toggle = go.AddComponent<Toggle>();
    toggle.checkmark = check;
    std::vector<bool> heard;
    toggle.onValueChanged.Add(go, [&](bool on) { heard.push_back(on); });

    // The silent setter updates the checkmark as well, so state and look agree without an event.
    toggle.SetIsOnWithoutNotify(true);  // restoring a saved setting
    EXPECT_TRUE(toggle.isOn());
    EXPECT_TRUE(check.activeSelf());
    toggle.Set(true);  // no change
    EXPECT_TRUE(heard.empty());

    toggle.Set(false);
    EXPECT_EQ(heard, std::vector<bool>{false});
    EXPECT_FALSE(check.activeSelf());

    // The toggle's rect lies in the middle of the canvas, so a click there hits it and flips it
    // through the notifying path.
    Click(ScreenCentre);
    EXPECT_TRUE(toggle.isOn());
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

// A 400-wide slider whose fill and handle move in a stretched track.
class SliderTest : public UiTest {
  protected:
    // Nests fill and handle in a track that covers the slider, and connects them before any test
    // sets a value. The recorder is attached last; the tests rely on its list being empty when
    // they start.
    SliderTest() {
        auto& go = MakeRect("Slider", {400, 40});
        auto& track = MakeRect("Track", {}, {}, &go.transform());
        Stretch(*track.GetComponent<RectTransform>());
        fill = MakeRect("Fill", {}, {}, &track.transform()).GetComponent<RectTransform>();
        Stretch(*fill);
        handle = MakeRect("Handle", {20, 40}, {}, &track.transform()).GetComponent<RectTransform>();
        slider = &go.AddComponent<Slider>();
        slider->fillRect = fill;
        slider->handleRect = handle;
        slider->onValueChanged.Add(go, [this](float v) { heard.push_back(v); });
    }
    static void Stretch(RectTransform& rt) {
        rt.anchorMin = {0, 0};
        rt.anchorMax = {1, 1};
        // Between opposite anchors the size is added to the parent's, so zero means exactly as
        // large as the parent.
        rt.sizeDelta = {};
    }
    // The slider is centred on x = 540 and 400 wide, so its left edge lies at 340. A pointer at
    // Left + 300 is three quarters along.
    static constexpr float Left = 540 - 200;

    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    RectTransform* handle = nullptr;
    std::vector<float> heard;
};

TEST_F(SliderTest, ValueIsClampedToTheRange) {
    slider->minValue = 10;
    slider->maxValue = 20;
    // NaN ends on the minimum, which counts as a change here because the value before it was 20.
    // The final 30 is clamped to the 20 already set and so reports nothing.
    const struct { float set, want; } cases[] = {{15, 15}, {5, 10}, {25, 20}, {NAN, 10}, {30, 20}};
    for (const auto& c : cases) {
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->value(), c.want) << "set " << c.set;
    }
    // Every set but the last changed the value.
    EXPECT_EQ(heard, (std::vector<float>{15, 10, 20, 10, 20}));
    slider->SetValueWithoutNotify(12);
    EXPECT_FLOAT_EQ(slider->value(), 12);
    EXPECT_EQ(heard.size(), 5u);
}

TEST_F(SliderTest, FillAndHandleFollowTheValue) {
    slider->maxValue = 4;
    // 1 in a range from 0 to 4 is a quarter, which is 100 of the 400 units of width.
    slider->SetValue(1);
    EXPECT_NEAR(fill->WorldRect().x, Left, 1e-3f);
    EXPECT_NEAR(fill->WorldRect().width, 100, 1e-3f);
    EXPECT_NEAR(handle->WorldRect().center().x, Left + 100, 1e-3f);
    slider->SetValueWithoutNotify(4);  // silent, but still shown
    EXPECT_NEAR(fill->WorldRect().width, 400, 1e-3f);
    EXPECT_NEAR(handle->WorldRect().center().x, Left + 400, 1e-3f);
}

TEST_F(SliderTest, AnUprightSliderFillsFromTheBottom) {
    // The direction is set before the value, so that the layout following SetValue already runs
    // along y. The fill must keep the track's full width.
    slider->direction = engine::SliderDirection::BottomToTop;
    slider->SetValue(0.25f);
    const auto track =
        fill->transform().parent()->gameObject().GetComponent<RectTransform>()->WorldRect();
    EXPECT_NEAR(fill->WorldRect().y, track.y, 1e-3f);
    EXPECT_NEAR(fill->WorldRect().height, track.height * 0.25f, 1e-3f);
    EXPECT_NEAR(fill->WorldRect().width, track.width, 1e-3f);
    EXPECT_NEAR(handle->WorldRect().center().y, track.y + track.height * 0.25f, 1e-3f);
}

TEST_F(SliderTest, DraggingSetsTheValueFromThePointer) {
    Press(ui_testing::Pointer::Touch, {Left + 300, 960});
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
    Move(ui_testing::Pointer::Touch, {Left + 100, 990});  // off the bar vertically still drags
    EXPECT_NEAR(slider->value(), 0.25f, 1e-4f);
    // Beyond the right end the value stops at the maximum of 1.
    Move(ui_testing::Pointer::Touch, {Left + 900, 960});
    Release(ui_testing::Pointer::Touch, {Left + 900, 960});
    EXPECT_FLOAT_EQ(slider->value(), 1);
    // The press and the two moves each changed the value; releasing where the pointer already was
    // adds no event.
    ASSERT_EQ(heard.size(), 3u);
}

TEST_F(UiTest, InputFieldCutsAtItsCharacterLimit) {
    auto& field = MakeRect("Name", {300, 80}).AddComponent<InputField>();
    field.characterLimit = 5;
    field.Type("abc");
    // Two characters still fit after "abc", so the text is cut inside this piece instead of being
    // refused as a whole.
    field.Type("defg");
    EXPECT_EQ(field.text(), "abcde");
    field.SetText("héllo, world");  // counts characters, not bytes
    EXPECT_EQ(field.text(), "héllo");
    // Zero means no limit, so the full text is appended to the five characters already there.
    field.characterLimit = 0;
    field.Type(" there");
    EXPECT_EQ(field.text(), "héllo there");
}

TEST_F(UiTest, IntegerFieldKeepsOnlyAWholeNumber) {
    auto& field = MakeRect("Score", {300, 80}).AddComponent<InputField>();
    field.contentType = InputContentType::IntegerNumber;
    const struct {
        const char* typed;
        // A minus counts only in front: "4-2" loses its sign and "--1" its second one. The point
        // in "3.5" is dropped without rounding, which joins the digits to 35, and a digit outside
        // ASCII is not kept.
        const char* want;
    } cases[] = {{"12a3", "123"}, {"-42", "-42"}, {"4-2", "42"}, {"--1", "-1"},
                 {"+7", "7"},     {"3.5", "35"},  {"٣x", ""}};
    for (const auto& c : cases) {
        // Type appends to what is there, so each case starts from an empty field. SetText is then
        // checked to filter in the same way.
        field.SetText("");
        field.Type(c.typed);
        EXPECT_EQ(field.text(), c.want) << c.typed;
        field.SetText(c.typed);
        EXPECT_EQ(field.text(), c.want) << "set " << c.typed;
    }
}

TEST_F(UiTest, InputFieldEditsWhileFocused) {
    auto& field = MakeRect("Name", {300, 80}).AddComponent<InputField>();
    std::vector<std::string> changed, ended;
    field.onValueChanged.Add(field, [&](std::string s) { changed.push_back(s); });
    field.onEndEdit.Add(field, [&](std::string s) { ended.push_back(s); });

    engine().ui().TypeText("ignored");  // nothing has focus
    // The click gives the field focus, and from here on typed text reaches it.
    Click(ScreenCentre);
    ASSERT_TRUE(field.isFocused());
    engine().ui().TypeText("ab");
    engine().inputCollector().KeyEvent(engine::Key::Backspace, true);
    // The key takes effect during the frame, so the step must come before the next key is sent.
    Step();
    engine().inputCollector().KeyEvent(engine::Key::Backspace, false);
    engine().inputCollector().KeyEvent(engine::Key::Enter, true);
    Step();
    EXPECT_FALSE(field.isFocused());
    // "ab" arrives as one change although it has two characters, and the text typed before the
    // click left no trace. Enter ends the edit without adding a change.
    EXPECT_EQ(changed, (std::vector<std::string>{"ab", "a"}));
    EXPECT_EQ(ended, std::vector<std::string>{"a"});

    // A press anywhere else ends the edit too.
    Click(ScreenCentre);
    // The field reaches 40 units above the centre, so a press 500 away falls outside it. The end
    // is reported again even though the text stayed the same.
    Click(ScreenCentre + Vec2{0, 500});
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"a", "a"}));
}

}  // namespace

namespace {

TEST_F(UiTest, ControlsSurviveCloningAndDriveTheirOwnParts) {
    auto& tmpl = scene().CreateTemplate("Row", &canvas().transform());
    tmpl.AddComponent<RectTransform>().sizeDelta = {400, 40};
    auto& fillGo = MakeRect("Fill", {}, {}, &tmpl.transform());
    auto& slider = tmpl.AddComponent<Slider>();
    slider.fillRect = fillGo.GetComponent<RectTransform>();
    MakeRect("Check", {40, 40}, {180, 0}, &tmpl.transform()).AddComponent<Toggle>();

    engine::GameObject& row = engine::Instantiate(tmpl, &canvas().transform());
    auto& copy = *row.GetComponent<Slider>();
    // Cloning must point the copy's reference at the copy's own child; otherwise setting the
    // clone's value would move the template's fill.
    ASSERT_NE(copy.fillRect.get(), slider.fillRect.get());
    copy.SetValue(0.25f);
    EXPECT_FLOAT_EQ(copy.fillRect->anchorMax.x, 0.25f);
    // 0.5 is the anchor the template's fill had before; the value of the copy went to the copy's
    // fill alone.
    EXPECT_FLOAT_EQ(slider.fillRect->anchorMax.x, 0.5f);  // untouched
    Click(ScreenCentre + Vec2{180, 0});  // the clone takes part in the frame; the template not
    EXPECT_TRUE(row.GetComponentInChildren<Toggle>()->isOn());
    EXPECT_FALSE(tmpl.GetComponentInChildren<Toggle>(true)->isOn());
    // The click also lies within the row, at (200 + 180) / 400 = 0.95 of the slider's width. The
    // value staying at 0.25 shows that the toggle on top took the press.
    EXPECT_FLOAT_EQ(copy.value(), 0.25f);
}

}  // namespace

namespace {

// Graphics are drawn through the rect on their own object, and a nested canvas measures itself
// by it: each kind without one is named by the scene's check, with one nothing is. A control
// needs no rect of its own (it may be hit through its children's, or set from code), nor do the
// toggle's checkmark and the slider's fill and handle need setting.
TEST_F(UiTest, GraphicsAndCanvasesWithoutTheirRectAreNamedByTheSceneCheck) {
    struct Kind {
        const char* component;
        void (*add)(engine::GameObject&);
    };
    const Kind kinds[] = {
        {"engine::Image", [](engine::GameObject& go) { go.AddComponent<engine::Image>(); }},
        {"engine::Text", [](engine::GameObject& go) { go.AddComponent<engine::Text>(); }},
        {"engine::Canvas", [](engine::GameObject& go) { go.AddComponent<engine::Canvas>(); }},
    };
    // The plus turns each lambda into a plain function pointer; without it the lambdas would have
    // different types and could not share one list. These controls stay in the scene for the
    // checks that follow and must not add a problem to them.
    for (const auto add : {+[](engine::GameObject& go) { go.AddComponent<engine::Button>(); },
                           +[](engine::GameObject& go) { go.AddComponent<Toggle>(); },
                           +[](engine::GameObject& go) { go.AddComponent<Slider>(); },
                           +[](engine::GameObject& go) { go.AddComponent<InputField>(); }})
        add(Make("Control", &canvas().transform()));
    EXPECT_TRUE(engine().CheckAuthoring(scene()).empty());
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.component);
        engine::GameObject& authored = MakeRect("WithRect", {100, 100});
        kind.add(authored);
        // The same component on an object with a rect passes, so the problem found below comes
        // from the missing rect.
        EXPECT_TRUE(engine().CheckAuthoring(scene()).empty());

        engine::GameObject& bare = Make("Bare", &canvas().transform());
        kind.add(bare);
        const auto problems = engine().CheckAuthoring(scene());
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].path, "Canvas/Bare");
        EXPECT_EQ(problems[0].component, kind.component);
        EXPECT_EQ(problems[0].field, "RectTransform");
        // Both objects must be gone before the next kind is tried; a bare one left behind would be
        // reported again and break the expected counts.
        engine::Destroy(authored);
        engine::Destroy(bare);
        Step();
    }
}

}  // namespace

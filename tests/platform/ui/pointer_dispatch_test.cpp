/*
 * Drives a simulated mouse and touch over overlapping controls and checks which object hears the
 * press, the release and the click, and in what order. Buttons made by MakeButton and Wiggle
 * handlers write lines into one shared log. A test sends input through the fixture's helpers, or
 * straight to the input collector where it needs several fingers or a cancel, then calls Take to
 * compare and empty the log. Because objects made later lie on top within a canvas, the order of
 * creation is part of each layout.
 */
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_handler.h"
#include "ui_fixture.h"

namespace {

using engine::Button;
using engine::GameObject;
using engine::Image;
using engine::Vec2;
using ui_testing::Pointer;
using ui_testing::ScreenCentre;
using ui_testing::UiTest;
using Log = std::vector<std::string>;

// Hears the pointer without being a control, as the menu's wiggling buttons do.
struct Wiggle : engine::Component, engine::PointerHandler {
    // Set to the fixture's log, so that these entries interleave with those of the button
    // listeners. It must be set before the first pointer event, since both handlers write through
    // it.
    Log* log = nullptr;
    void OnPointerDown(const engine::PointerEvent&) override { log->push_back(name() + " wiggle"); }
    void OnPointerUp(const engine::PointerEvent&) override { log->push_back(name() + " settle"); }
};

class DispatchTest : public UiTest {
  protected:
    // Makes a button with an image whose three listeners log its name and the event. The name is
    // copied into the listeners because they run long after this call has returned.
    Button& MakeButton(const std::string& name, Vec2 size, Vec2 offset = {},
                       engine::Transform* parent = nullptr) {
        GameObject& go = MakeRect(name, size, offset, parent);
        go.AddComponent<Image>();
        auto& b = go.AddComponent<Button>();
        b.onPointerDown.Add(go, [this, name] { log.push_back(name + " down"); });
        b.onPointerUp.Add(go, [this, name] { log.push_back(name + " up"); });
        b.onClick.Add(go, [this, name] { log.push_back(name + " click"); });
        return b;
    }
    // Leaves the log empty, so the next expectation sees just what happened since this call.
    Log Take() { return std::exchange(log, {}); }

    Log log;
};

// Runs the same test body once with the mouse and once with a touch, as both must give the same
// log.
class BothPointers : public DispatchTest, public ::testing::WithParamInterface<Pointer> {};

TEST_P(BothPointers, PressReleaseAndClickReachTheTopmostControl) {
    MakeButton("Under", {200, 200});
    MakeButton("Over", {100, 100}, {50, 0});  // a later sibling lies on top

    // Over covers x 0 to 100 from the centre and Under -100 to 100, so 60 lies on both, -80 on
    // Under alone and 300 on neither.
    Press(GetParam(), ScreenCentre + Vec2{60, 0});
    EXPECT_EQ(Take(), (Log{"Over down"}));
    Release(GetParam(), ScreenCentre + Vec2{60, 0});
    EXPECT_EQ(Take(), (Log{"Over up", "Over click"}));

    Click(ScreenCentre - Vec2{80, 0}, GetParam());
    EXPECT_EQ(Take(), (Log{"Under down", "Under up", "Under click"}));

    Click(ScreenCentre + Vec2{300, 0}, GetParam());
    EXPECT_EQ(Take(), Log{});
}

// The release goes to the control that was pressed, even when the pointer has left it; the click
// is added if the pointer is back over that control. B, at x 150 to 250, hears nothing from a
// press that began on A.
TEST_P(BothPointers, ClickOnlyWhenReleasedOverThePressedControl) {
    MakeButton("A", {100, 100});
    MakeButton("B", {100, 100}, {200, 0});

    Press(GetParam(), ScreenCentre);
    Move(GetParam(), ScreenCentre + Vec2{200, 0});  // onto B
    Release(GetParam(), ScreenCentre + Vec2{200, 0});
    EXPECT_EQ(Take(), (Log{"A down", "A up"}));

    Press(GetParam(), ScreenCentre);
    // Between leaving and returning the pointer is off both buttons, which does not cost A its
    // click.
    Move(GetParam(), ScreenCentre + Vec2{300, 0});
    Move(GetParam(), ScreenCentre + Vec2{10, 10});  // back over A
    Release(GetParam(), ScreenCentre + Vec2{10, 10});
    EXPECT_EQ(Take(), (Log{"A down", "A up", "A click"}));
}

INSTANTIATE_TEST_SUITE_P(Pointers, BothPointers, ::testing::Values(Pointer::Mouse, Pointer::Touch),
                         [](const auto& info) {
                             return info.param == Pointer::Mouse ? "Mouse" : "Touch";
                         });

TEST_F(DispatchTest, CanceledTouchReleasesWithoutClick) {
    MakeButton("A", {100, 100});
    Press(Pointer::Touch, ScreenCentre);
    // Finger 0 is the id that Press uses for its touch.
    engine().inputCollector().TouchCancel(0);
    Step(2);
    EXPECT_EQ(Take(), (Log{"A down", "A up"}));
}

// While finger 3 is down it is the pointer, although it hit nothing, so finger 4 gets no response
// from B.
TEST_F(DispatchTest, OnlyTheFirstTouchIsThePointer) {
    MakeButton("A", {100, 100});
    MakeButton("B", {100, 100}, {300, 0});
    auto& in = engine().inputCollector();
    in.TouchDown(3, ScreenCentre + Vec2{600, 0});  // steering thumb, off every control
    Step();
    in.TouchDown(4, ScreenCentre + Vec2{300, 0});
    Step();
    in.TouchUp(4, ScreenCentre + Vec2{300, 0});
    Step();
    EXPECT_EQ(Take(), Log{});
    // Finger 3 has to lift before a new touch can become the pointer; the click below then reaches
    // A with finger 0.
    in.TouchUp(3, ScreenCentre + Vec2{600, 0});
    Step(2);
    Click(ScreenCentre, Pointer::Touch);
    EXPECT_EQ(Take(), (Log{"A down", "A up", "A click"}));
}

TEST_F(DispatchTest, PressesGoToTheNearestControlOrAreSwallowed) {
    Button& b = MakeButton("Button", {300, 100});
    // A label background inside the button: the button hears presses on it.
    MakeRect("Label", {100, 50}, {-100, 0}, &b.transform()).AddComponent<Image>();
    // An icon that ignores the pointer, and a plain image over the button that swallows it.
    MakeRect("Icon", {50, 50}, {0, 0}, &b.transform()).AddComponent<Image>().raycastTarget = false;
    // The sticker is a child of the canvas, not of the button, so a press on it finds no control
    // among its parents. The button reaches x 150 and lies beneath the sticker, yet hears nothing.
    MakeRect("Sticker", {50, 50}, {100, 0}).AddComponent<Image>();

    Click(ScreenCentre + Vec2{-100, 0});
    EXPECT_EQ(Take(), (Log{"Button down", "Button up", "Button click"}));
    Click(ScreenCentre);
    EXPECT_EQ(Take(), (Log{"Button down", "Button up", "Button click"}));
    Click(ScreenCentre + Vec2{100, 0});
    EXPECT_EQ(Take(), Log{});
}

TEST_F(DispatchTest, HigherSortingOrderIsOnTop) {
    MakeButton("Front", {100, 100});
    engine::Canvas& back = MakeCanvas("Back", -1);  // made later, sorted below
    MakeButton("Back", {100, 100}, {}, &back.transform());

    Click(ScreenCentre);
    EXPECT_EQ(Take(), (Log{"Front down", "Front up", "Front click"}));
    // Front's canvas has order 0, so going from -1 to 1 moves Back from below to above it, in time
    // for the next click.
    back.sortingOrder = 1;
    Click(ScreenCentre);
    EXPECT_EQ(Take(), (Log{"Back down", "Back up", "Back click"}));
}

TEST_F(DispatchTest, DisabledInactiveAndTemplateObjectsAreHandledApart) {
    MakeButton("Below", {200, 200});
    Button& locked = MakeButton("Locked", {100, 100});
    locked.interactable = false;
    // Not interactable: it hears nothing, and still shields what lies below.
    Click(ScreenCentre);
    EXPECT_EQ(Take(), Log{});

    // Once inactive, Locked no longer shields Below. The template hangs under the same canvas and
    // has a button, but it takes no press either.
    locked.gameObject().SetActive(false);
    auto& tmpl = scene().CreateTemplate("Template", &canvas().transform());
    tmpl.AddComponent<engine::RectTransform>();
    tmpl.AddComponent<Button>();
    Click(ScreenCentre);
    EXPECT_EQ(Take(), (Log{"Below down", "Below up", "Below click"}));
}

TEST_F(DispatchTest, PointerHandlersHearTheSameWayAsControls) {
    Button& b = MakeButton("Play", {200, 100});
    b.gameObject().AddComponent<Wiggle>().log = &log;
    // A handler needs no image to catch the pointer.
    auto& pad = MakeRect("Pad", {100, 100}, {300, 0});
    pad.AddComponent<Wiggle>().log = &log;

    Click(ScreenCentre);
    // The button's listener comes before the handler, matching the order in which the two
    // components were added. The click follows after both have heard the release.
    EXPECT_EQ(Take(), (Log{"Play down", "Play wiggle", "Play up", "Play settle", "Play click"}));
    Click(ScreenCentre + Vec2{300, 0});
    EXPECT_EQ(Take(), (Log{"Pad wiggle", "Pad settle"}));
}

}  // namespace

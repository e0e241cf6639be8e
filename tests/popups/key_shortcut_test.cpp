// A key that presses a control: once per press, as a tap on its middle (pressed, released and
// clicked, heard by everything on the control), and only while such a tap would reach it and
// did in the frame before: never under a cover, in a closed popup, on a switched-off or hidden
// control, nor on a control that the same key has just uncovered or opened.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/fade_group.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/rect_transform.h"
#include "popups/key_shortcut.h"
#include "support/engine_fixture.h"

namespace {

using engine::Key;

// Hears the pointer beside the control, as a button's wiggle does.
struct Listener : engine::Component, engine::PointerHandler {
    std::vector<std::string> heard;
    void OnPointerDown(const engine::PointerEvent&) override { heard.push_back("down"); }
    void OnPointerUp(const engine::PointerEvent&) override { heard.push_back("up"); }
    void OnPointerClick(const engine::PointerEvent&) override { heard.push_back("click"); }
};

class KeyShortcutTest : public testing_support::EngineTest {
  public:  // the cases below set the scene through it
    KeyShortcutTest() { Build(); }

    void Build() {
        clicks = 0;
        cover = nullptr;
        engine::GameObject& root = Make("Canvas");
        root.AddComponent<engine::RectTransform>();
        root.AddComponent<engine::Canvas>();
        canvas = &root.transform();
        // The control sits in a panel that a popup's fade group can close.
        panel = &Area("Panel", *canvas).AddComponent<engine::FadeGroup>();
        engine::GameObject& go = Area("Control", panel->transform(), {300, 120});
        control = &go.AddComponent<engine::Button>();
        control->onClick.Add(go, [this] { ++clicks; });
        listener = &go.AddComponent<Listener>();
        beetle::AddKeyShortcut(go, {Key::Enter, Key::Space});
        Step();  // the player has seen it
    }

    engine::GameObject& Area(const char* name, engine::Transform& parent,
                             engine::Vec2 size = {1080, 1920}) {
        engine::GameObject& go = Make(name, &parent);
        go.AddComponent<engine::RectTransform>().sizeDelta = size;
        return go;
    }
    // A screen over everything that so far lets the pointer through.
    engine::FadeGroup& Cover() {
        cover = &Area("Cover", *canvas).AddComponent<engine::FadeGroup>();
        cover->catchesInput = false;
        return *cover;
    }

    // One frame with the keys pressed, then one with them let go.
    void Press(std::initializer_list<Key> keys) {
        for (Key k : keys)
            engine().inputCollector().KeyEvent(k, true);
        Step();
        for (Key k : keys)
            engine().inputCollector().KeyEvent(k, false);
        Step();
    }

    engine::Transform* canvas = nullptr;
    engine::FadeGroup* panel = nullptr;
    engine::Button* control = nullptr;
    Listener* listener = nullptr;
    engine::FadeGroup* cover = nullptr;
    int clicks = 0;
};

TEST_F(KeyShortcutTest, EachPressOfItsKeysTapsTheControlOnce) {
    Press({Key::Enter});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"down", "up", "click"}))
        << "the whole tap, in a finger's order";

    engine().inputCollector().KeyEvent(Key::Space, true);
    Step(10);  // held: one press
    engine().inputCollector().KeyEvent(Key::Space, false);
    Step();
    EXPECT_EQ(clicks, 2);

    Press({Key::Enter, Key::Space});
    EXPECT_EQ(clicks, 3) << "both keys in one frame are one press";
    Press({Key::Escape, Key::P, Key::Digit1, Key::Left});
    EXPECT_EQ(clicks, 3) << "other keys are not its own";
}

TEST_F(KeyShortcutTest, PressesOnlyWhatATapWouldReachAndDidAFrameBefore) {
    struct Case {
        const char* what;
        std::function<void(KeyShortcutTest&)> before;  // in the frame before the key's
        std::function<void(KeyShortcutTest&)> with;    // just before the key's frame
        int clicks;
    };
    const Case cases[] = {
        {"as it stands", {}, {}, 1},
        {"a screen over it that lets the pointer through", [](auto& t) { t.Cover(); }, {}, 1},
        {"a screen over it that catches the pointer",
         [](auto& t) { t.Cover().catchesInput = true; },
         {},
         0},
        {"its popup closed", [](auto& t) { t.panel->catchesInput = false; }, {}, 0},
        {"switched off", [](auto& t) { t.control->interactable = false; }, {}, 0},
        {"hidden", [](auto& t) { t.control->gameObject().SetActive(false); }, {}, 0},
        {"its popup opened in the key's own frame", [](auto& t) { t.panel->catchesInput = false; },
         [](auto& t) { t.panel->catchesInput = true; }, 0},
        {"uncovered in the key's own frame", [](auto& t) { t.Cover().catchesInput = true; },
         [](auto& t) { t.cover->catchesInput = false; }, 0},
        {"shown again in the key's own frame",
         [](auto& t) { t.control->gameObject().SetActive(false); },
         [](auto& t) { t.control->gameObject().SetActive(true); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Recreate({});
        Build();
        if (c.before) c.before(*this);
        Step();
        if (c.with) c.with(*this);
        Press({Key::Enter});
        EXPECT_EQ(clicks, c.clicks);
        if (!c.with) continue;
        Press({Key::Enter});  // seen for a frame now
        EXPECT_EQ(clicks, 1) << "a later press";
    }
}

// A key that opens a popup over its control never also presses the same key's control on that
// popup, whichever of the two hears the frame first.
TEST_F(KeyShortcutTest, AKeyThatOpensAPopupDoesNotAlsoAnswerIt) {
    engine::FadeGroup& popup = Area("Popup", *canvas).AddComponent<engine::FadeGroup>();
    popup.catchesInput = false;
    engine::GameObject& answer = Area("Answer", popup.transform(), {300, 120});
    int answered = 0;
    answer.AddComponent<engine::Button>().onClick.Add(answer, [&] { ++answered; });
    beetle::AddKeyShortcut(answer, {Key::Enter});
    control->onClick.Add(popup, [&popup] { popup.catchesInput = true; });
    Step();

    Press({Key::Enter});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(popup.catchesInput);
    EXPECT_EQ(answered, 0) << "opened by this very press";
    Press({Key::Enter});
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(clicks, 1) << "the popup covers the control now";
}

}  // namespace

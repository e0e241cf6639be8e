/*
 * Finds a button by the text it shows and works out where on the screen to press a control. The
 * two are used in turn: the object ButtonLabelled returns can go to PressPoint, which lays the
 * canvases out again before it reads the rect.
 */
#include "app/driver/ui_press_point.h"

#include <cctype>

#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_hit_test.h"

namespace beetle {

namespace {
// A label reads the same whatever its letters' case ("PLAY" is "Play").
bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts keep bytes above 127 from reaching tolower as negative numbers, which it does not
    // accept.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
}  // namespace

std::optional<engine::Vec2> PressPoint(const engine::GameObject& control) {
    const auto* rect = control.GetComponent<engine::RectTransform>();
    // An empty result means there is nothing to press, so callers must test it before using the
    // point.
    if (!rect || !control.activeInHierarchy()) return std::nullopt;
    // The screen may have changed since the canvases last ran.
    for (engine::Canvas* canvas : engine::UiHitTest::RootCanvasesTopFirst())
        canvas->Refresh();
    return rect->WorldRect().center();
}

const engine::GameObject* ButtonLabelled(engine::Engine& engine, std::string_view label) {
    for (const engine::Button* button : engine.FindObjectsOfType<engine::Button>()) {
        // A button that is not interactable is skipped even when its label matches, so a later one
        // can be found.
        if (!button->interactable) continue;
        for (const engine::Text* text :
             button->gameObject().GetComponentsInChildren<engine::Text>())
            if (SameLetters(text->text, label)) return &button->gameObject();
    }
    return nullptr;
}

}  // namespace beetle

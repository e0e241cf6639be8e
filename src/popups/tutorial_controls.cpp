/*
 * Checks the input state each frame and lays the tutorial out again only when the answer changes.
 */
#include "popups/tutorial_controls.h"

#include "platform/core/authoring_check.h"
#include "platform/core/device.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace beetle {

void TutorialControls::Validate(engine::AuthoringCheck& check) const {
    check.RequireEach(keyCaps, "keyCaps");
    check.RequireEach(swipes, "swipes");
}

// Without a touch screen or a touch the keys show from the start; a touch alone hides them, and
// keyboard use outweighs both.
bool TutorialControls::ShowsKeys(bool touchScreen, bool keyboardUsed, bool touchUsed) {
    // A finger seen means a touch screen, whatever the page said.
    return keyboardUsed || !(touchScreen || touchUsed);
}

void TutorialControls::Start() {
    Update();
}

void TutorialControls::Update() {
    const engine::InputState& input = engine::Input::state();
    const bool keys =
        ShowsKeys(engine::Application::hasTouchScreen(), input.keyboardUsed, input.touchUsed);
    // _keysShown starts false, so without _applied a first answer of false would pass for no
    // change and leave the scene's layout as authored.
    if (_applied && keys == _keysShown) return;
    Apply(keys);
}

void TutorialControls::Apply(bool keys) {
    _applied = true;
    _keysShown = keys;
    for (const auto& caps : keyCaps)
        caps->SetActive(keys);
    for (const auto& swipe : swipes) {
        const engine::Vec2 at = swipe->anchoredPosition();
        swipe->SetAnchoredPosition({keys ? swipeXBesideKeys : swipeXAlone, at.y});
    }
}

}  // namespace beetle

// A dialog of the menu as the popups want it: a full-screen object that starts closed (alpha 0,
// not catching input) with a dimming backdrop as child 0 and, as child 1, the bar that punches:
// a safe-area panel holding a rounded card with its title, a close cross and an OK button,
// both of which close it. The caller fills the card and opens it from its own controls.
#pragma once

#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "popups/popup.h"

namespace beetle::menu {

inline constexpr engine::Vec2 PopupCardSize{900, 1300};

struct PopupFrame {
    engine::GameObject* root = nullptr;
    engine::Transform* card = nullptr;  // the rounded card, PopupCardSize
};

// The parts of the frame without the popup component.
PopupFrame AddPopupFrameParts(engine::Scene& s, const char* name, engine::Transform& canvas,
                              const char* title);
// Wires the card's close cross and OK button to close the popup.
void WireCloseControls(const PopupFrame& frame, Popup& popup,
                       const std::shared_ptr<const engine::AudioClip>& click);

template <typename T>
T& AddPopup(engine::Scene& s, const char* name, engine::Transform& canvas, const char* title,
            const std::shared_ptr<const engine::AudioClip>& click, PopupFrame* out = nullptr) {
    const PopupFrame frame = AddPopupFrameParts(s, name, canvas, title);
    T& popup = frame.root->AddComponent<T>();
    WireCloseControls(frame, popup, click);
    if (out) *out = frame;
    return popup;
}

}  // namespace beetle::menu

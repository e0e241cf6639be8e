#include "popups/key_shortcut.h"

#include <algorithm>

#include "platform/core/authoring_check.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/ui/fade_group.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_hit_test.h"

namespace beetle {

namespace {

engine::Vec2 Middle(const engine::GameObject& go) {
    return go.GetComponent<engine::RectTransform>()->WorldRect().center();
}

}  // namespace

void KeyShortcut::Validate(engine::AuthoringCheck& check) const {
    check.Expect(!keys.empty(), "keys", "is empty");
    check.RequireCompanion(GetComponent<engine::RectTransform>() != nullptr, "RectTransform");
}

bool KeyShortcut::Reachable() const {
    // A closed popup's controls, most of the time: no need to look at the whole screen.
    if (engine::FadeGroup::IgnoresInput(transform())) return false;
    engine::GameObject* hit = engine::UiHitTest::TopmostAt(Middle(gameObject()));
    return hit && engine::UiHitTest::HandlerOwnerFor(*hit) == &gameObject();
}

void KeyShortcut::Update() {
    const std::uint64_t frame = engine::Time::frameCount();
    const bool wasReachable = _reachableFrame != 0 && _reachableFrame + 1 == frame;
    if (!Reachable()) return;
    _reachableFrame = frame;
    const bool pressed = std::any_of(keys.begin(), keys.end(),
                                     [](engine::Key k) { return engine::Input::GetKeyDown(k); });
    if (!pressed || !wasReachable) return;

    // A tap that does not move: pressed and released on the middle, heard by whatever on
    // the object listens now (the control, its wiggle), exactly as a finger's would be.
    const engine::Vec2 at = Middle(gameObject());
    const engine::PointerEvent e{-1, at, at, {}};
    for (engine::PointerHandler* h : engine::UiHitTest::ListeningHandlers(gameObject()))
        h->OnPointerDown(e);
    // Judged before the release is heard, as for a finger: a control that closes its popup
    // on pointer-up still gets its click.
    const bool click = Reachable();
    for (engine::PointerHandler* h : engine::UiHitTest::ListeningHandlers(gameObject()))
        h->OnPointerUp(e);
    if (!click) return;
    for (engine::PointerHandler* h : engine::UiHitTest::ListeningHandlers(gameObject()))
        h->OnPointerClick(e);
}

KeyShortcut& AddKeyShortcut(engine::GameObject& control, std::initializer_list<engine::Key> keys) {
    auto& shortcut = control.AddComponent<KeyShortcut>();
    shortcut.keys = keys;
    return shortcut;
}

}  // namespace beetle

/*
 * Opens and closes a popup by scaling its bar, while the fade group on its own object makes it
 * visible and lets it catch input. The group's catchesInput doubles as the open flag: Show sets it
 * at once, but Hide clears it only when the shrink completes, so a closing popup still counts as
 * open. state() tells the phases apart by the two tween handles. SetUp must have run before IsOpen
 * or state() is asked.
 */
#include "popups/popup.h"

#include "input/swipe_manager.h"
#include "platform/core/authoring_check.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "scenes/scene_names.h"

namespace beetle {

void Popup::Awake() {
    SetUp();
}

void Popup::SetUp() {
    // Show and Hide may come before Awake, so whichever is first does the work. The flag is set
    // ahead of PopupStarted, so a Show or Hide called from there does not set up again.
    if (_setUp) return;
    _setUp = true;
    _fadeGroup = GetComponent<engine::FadeGroup>();
    _fadeGroup.Named("popup fade group");
    // The bar is found by position, as the second child; reordering the children in the scene
    // changes what gets animated.
    _bar = &transform().GetChild(1);
    _bar.Named("popup bar");
    PopupStarted();
}

void Popup::Validate(engine::AuthoringCheck& check) const {
    check.RequireCompanion(GetComponent<engine::FadeGroup>() != nullptr, "FadeGroup");
    check.Expect(transform().childCount() > 1, "bar", "is missing (the popup's child 1)");
    if (gameObject().scene().name() == MainSceneName)
        check.RequireInstance(SwipeManager::Instance() != nullptr, "SwipeManager");
}

void Popup::SetSwipesDisabled(bool disabled) {
    // Only the ride reads swipes; the menu's popups leave them alone.
    if (engine::SceneManager::GetActiveSceneName() != MainSceneName) return;
    SwipeManager::Instance()->disable = disabled;
}

bool Popup::IsOpen() const {
    return _fadeGroup->catchesInput;
}

Popup::State Popup::state() const {
    if (!IsOpen()) return State::Closed;
    // Tested ahead of the punch, so Closing wins should both tweens count as active.
    if (_shrink.IsActive()) return State::Closing;
    if (_punch.IsActive()) return State::Opening;
    return State::Open;
}

void Popup::Show() {
    SetUp();
    // Stands before the early return, so a Show on an open popup still switches the swipes off.
    SetSwipesDisabled(true);
    if (IsOpen()) return;
    _fadeGroup->alpha = 1;
    _fadeGroup->catchesInput = true;
    engine::Tweens::Rewind(*_bar);
    const engine::Ref<Popup> self(*this);
    _punch = engine::Tweens::PunchScale(*_bar, _force, Duration, Vibrate, 1)
                 .SetUpdate(true)
                 .OnComplete([self] {
                     if (self) self->StartAnimationFinished();
                 });
}

void Popup::Hide() {
    SetUp();
    SetSwipesDisabled(false);
    if (!IsOpen()) return;
    engine::Tweens::Rewind(*_bar);
    const engine::Ref<Popup> self(*this);
    _shrink = engine::Tweens::Scale(*_bar, 0, HideSeconds).SetUpdate(true).OnComplete([self] {
        if (!self) return;
        // From here on IsOpen is false and Show can open the popup again. The bar regains full
        // size while invisible, ready for the next punch.
        self->_fadeGroup->alpha = 0;
        self->_fadeGroup->catchesInput = false;
        self->_bar->localScale = {1, 1, 1};
        self->HideAnimationFinished();
    });
}

}  // namespace beetle

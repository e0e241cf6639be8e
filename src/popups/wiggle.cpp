/*
 * Plays a punch and a scale tween together on press and release. The punch moves the child and the
 * scale its parent, so the two never write the same transform.
 */
#include "popups/wiggle.h"

#include "platform/core/authoring_check.h"
#include "platform/core/game_object.h"
#include "platform/tween/tween.h"

namespace beetle {

void Wiggle::Awake() {
    _button = &transform().GetChild(0);
    _button.Named("wiggle button");
}

void Wiggle::Validate(engine::AuthoringCheck& check) const {
    check.Expect(transform().childCount() > 0, "button", "is missing (the button's child 0)");
}

void Wiggle::Punch() {
    // A punch outlasts a quick tap, so the running one is wound back first; otherwise the next
    // would start from a distorted scale.
    engine::Tweens::Rewind(*_button);
    engine::Tweens::PunchScale(*_button, force, duration, vibrate, elasticity).SetUpdate(true);
}

void Wiggle::WiggleDown() {
    Punch();
    engine::Tweens::Scale(transform(), PressedScale, ScaleSeconds).SetUpdate(true);
}

void Wiggle::WiggleUp() {
    Punch();
    engine::Tweens::Scale(transform(), 1, ScaleSeconds).SetUpdate(true);
}

}  // namespace beetle

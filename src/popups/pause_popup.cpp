/*
 * Pause freezes the ride through TimeManager and opens the popup; Resume hides it and hands over
 * to CountAndResume, which releases the ride only after the last number. _paused spans that whole
 * time and _counting just the count, so a Pause that finds both set breaks into the count. If the
 * popup is still shrinking then, ShowOnceClosed waits for the end of it before opening.
 */
#include "popups/pause_popup.h"

#include <string>

#include "input/swipe_manager.h"
#include "platform/core/authoring_check.h"
#include "platform/core/game_object.h"
#include "platform/tween/tween.h"
#include "ride/time_manager.h"

namespace beetle {

void PausePopup::Validate(engine::AuthoringCheck& check) const {
    Popup::Validate(check);
    check.Require(countText, "countText");
    check.Require(countGroup, "countGroup");
    check.RequireInstance(TimeManager::Instance() != nullptr, "TimeManager");
    check.RequireInstance(SwipeManager::Instance() != nullptr, "SwipeManager");
}

void PausePopup::PopupStarted() {
    // At wake-up, before the scene's check: a missing overlay is left for the check to name.
    if (countText && countGroup) ShowCount(0);
}

void PausePopup::SetSwipesDisabled(bool disabled) {
    SwipeManager::Instance()->disable = disabled;
}

void PausePopup::Pause() {
    if (_paused && !_counting) return;
    TimeManager::Instance()->PauseGame();
    _paused = true;
    _counting = false;
    // Without this, the interrupted count would run on and resume the ride behind the reopened
    // popup.
    StopAllRoutines();
    ShowCount(0);
    // A popup still shrinking cannot open again until it has closed.
    if (state() == State::Closing) {
        // Show switches the swipes off as well, but here it runs only some frames later.
        SetSwipesDisabled(true);
        StartRoutine(ShowOnceClosed());
        return;
    }
    Show();
}

engine::Routine PausePopup::ShowOnceClosed() {
    const engine::Ref<PausePopup> self(*this);
    while (self && self->IsOpen())
        co_await engine::NextFrame{};
    if (!self) co_return;
    self->Show();
}

void PausePopup::Resume() {
    if (!_paused || _counting || !IsOpen()) return;
    _counting = true;
    Hide();
    // The ride stays still through the count, so swipes wait for it too.
    SetSwipesDisabled(true);
    StartRoutine(CountAndResume());
}

// With CountFrom 3 and steps of one second, the ride goes on about three real seconds after
// Resume.
engine::Routine PausePopup::CountAndResume() {
    const engine::Ref<PausePopup> self(*this);
    for (int n = CountFrom; n >= 1; --n) {
        self->ShowCount(n);
        co_await engine::RealSeconds{CountStepSeconds};
        // The popup may have been destroyed during the wait, so self is tested before its members
        // are used again.
        if (!self) co_return;
    }
    self->ShowCount(0);
    // Both flags are cleared before ResumeGame, so whatever runs inside that call already finds
    // the pause over.
    self->_counting = false;
    self->_paused = false;
    SetSwipesDisabled(false);
    TimeManager::Instance()->ResumeGame();
}

void PausePopup::ShowCount(int n) {
    _shown = n;
    countGroup->alpha = n > 0 ? 1.0f : 0.0f;
    engine::Transform& t = countText->transform();
    // The pop of the number before may still be running; it is ended and the scale reset, so it
    // neither disturbs the next pop nor leaves the text enlarged.
    engine::Tweens::Kill(t);
    t.localScale = {1, 1, 1};
    if (n <= 0) return;
    countText->text = std::to_string(n);
    t.localScale = {CountPopScale, CountPopScale, CountPopScale};
    engine::Tweens::Scale(t, 1, CountPopSeconds).SetUpdate(true);
}

}  // namespace beetle

/*
 * Decides when the pause popup opens and closes. Key presses polled in Update, the overlay's
 * control and the focus signal all pass through CanPause before the popup is opened, while
 * resuming has its own, shorter test. Nothing about the pause is stored here: each decision reads
 * the popup, the timer, the time scale and the loading panel afresh.
 */
#include "ride/pause_controller.h"

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/sdk/sdk_hub.h"
#include "ride/time_manager.h"

namespace beetle {

namespace {

using engine::Key;

// The ad network's full-screen ad or the review store's rating card is in front of the game.
bool OutsideScreenCovers() {
    return engine::Engine::Current().sdk().CoversGame();
}

}  // namespace

void PauseController::Awake() {
    engine::Engine::Current().focusChanged().Add(*this, &PauseController::FocusChanged);
}

void PauseController::Validate(engine::AuthoringCheck& check) const {
    check.Require(pausePopup, "pausePopup");
    check.Require(loadingPanel, "loadingPanel");
    check.Expect(!loadingPanel || loadingPanel->GetComponent<engine::FadeGroup>(), "loadingPanel",
                 "has no FadeGroup to cover the ride with");
    check.RequireInstance(TimeManager::Instance() != nullptr, "TimeManager");
}

void PauseController::Update() {
    const bool p = engine::Input::GetKeyDown(Key::P);
    const bool escape = engine::Input::GetKeyDown(Key::Escape);
    // One press does one thing: the press that opens the popup does not also close it.
    if (pausePopup->IsOpen() && !pausePopup->IsCounting()) {
        if (p || escape || engine::Input::GetKeyDown(Key::Enter)) ResumeClicked();
        return;
    }
    // Also reached while the popup counts down to resume, so P or Escape during the count can
    // pause again.
    if ((p || escape) && CanPause(true)) pausePopup->Pause();
}

void PauseController::PauseClicked() {
    if (CanPause(true)) pausePopup->Pause();
}

void PauseController::ResumeClicked() {
    if (Leaving() || OutsideScreenCovers()) return;
    pausePopup->Resume();
}

void PauseController::FocusChanged(bool focused) {
    if (!focused && CanPause(false)) pausePopup->Pause();
}

bool PauseController::RideGoes() const {
    return TimeManager::Instance()->IsCounting() && engine::Time::timeScale() > 0;
}

bool PauseController::AnotherPopupOpen() const {
    // The controller's own popup is skipped, as CanPause judges it separately by its open and
    // counting states.
    for (const Popup* popup : engine::Engine::Current().FindObjectsOfType<Popup>())
        if (popup != pausePopup.get() && popup->IsOpen()) return true;
    return false;
}

bool PauseController::LoadingPanelShows() const {
    if (loadingPanel->isChangingScene()) return true;
    const auto& cover = *loadingPanel->GetComponent<engine::FadeGroup>();
    // Either sign is enough: a half-faded panel counts as showing, and so does a fully transparent
    // one that still catches input.
    return cover.alpha > 0 || cover.catchesInput;
}

bool PauseController::Leaving() const {
    return loadingPanel->isChangingScene();
}

bool PauseController::CanPause(bool byPlayer) const {
    const bool counting = pausePopup->IsCounting();
    if (pausePopup->IsOpen() && !counting) return false;
    // A counting popup skips the test for a running ride, since the ride may still be held during
    // the count. Without a count, a stopped timer or a time scale of 0 refuses the pause.
    if (!counting && !RideGoes()) return false;
    if (AnotherPopupOpen() || OutsideScreenCovers() || Leaving()) return false;
    return !byPlayer || !LoadingPanelShows();
}

}  // namespace beetle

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

void PauseController::Update() {
    if (!pausePopup) return;
    const bool p = engine::Input::GetKeyDown(Key::P);
    const bool escape = engine::Input::GetKeyDown(Key::Escape);
    // One press does one thing: the press that opens the popup does not also close it.
    if (pausePopup->IsOpen() && !pausePopup->IsCounting()) {
        if (p || escape || engine::Input::GetKeyDown(Key::Enter)) ResumeClicked();
        return;
    }
    if ((p || escape) && CanPause(true)) pausePopup->Pause();
}

void PauseController::PauseClicked() {
    if (CanPause(true)) pausePopup->Pause();
}

void PauseController::ResumeClicked() {
    if (!pausePopup || Leaving() || OutsideScreenCovers()) return;
    pausePopup->Resume();
}

void PauseController::FocusChanged(bool focused) {
    if (!focused && CanPause(false)) pausePopup->Pause();
}

bool PauseController::RideGoes() const {
    const TimeManager* timer = TimeManager::Instance().get();
    return timer && timer->IsCounting() && engine::Time::timeScale() > 0;
}

bool PauseController::AnotherPopupOpen() const {
    for (const Popup* popup : engine::Engine::Current().FindObjectsOfType<Popup>())
        if (popup != pausePopup.get() && popup->IsOpen()) return true;
    return false;
}

bool PauseController::LoadingPanelShows() const {
    if (!loadingPanel) return false;
    if (loadingPanel->isChangingScene()) return true;
    const auto* cover = loadingPanel->GetComponent<engine::FadeGroup>();
    return cover && (cover->alpha > 0 || cover->catchesInput);
}

bool PauseController::Leaving() const {
    return loadingPanel && loadingPanel->isChangingScene();
}

bool PauseController::CanPause(bool byPlayer) const {
    if (!pausePopup) return false;
    const bool counting = pausePopup->IsCounting();
    if (pausePopup->IsOpen() && !counting) return false;
    if (!counting && !RideGoes()) return false;
    if (AnotherPopupOpen() || OutsideScreenCovers() || Leaving()) return false;
    return !byPlayer || !LoadingPanelShows();
}

}  // namespace beetle

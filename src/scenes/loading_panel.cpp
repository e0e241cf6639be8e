/*
 * Runs a scene change as a chain: LoadScene fades the cover in, the end of that fade calls
 * BeginLoading, and this starts the LoadTargetScene routine. StartLoading enters the chain at
 * BeginLoading. _changingScene turns away further LoadScene calls, and _loadStarted, once set,
 * stays set so that the routine starts only once. Hide can call the change off only before that
 * point.
 */
#include "scenes/loading_panel.h"

#include <memory>

#include "platform/core/authoring_check.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/tween/tween.h"
#include "platform/ui/ui_tweens.h"
#include "scenes/scene_names.h"

namespace beetle {

void LoadingPanel::Awake() {
    _fadeGroup = GetComponent<engine::FadeGroup>();
    _fadeGroup.Named("loading panel fade group");
}

void LoadingPanel::Validate(engine::AuthoringCheck& check) const {
    check.Require(slider, "slider");
    check.RequireCompanion(GetComponent<engine::FadeGroup>() != nullptr, "FadeGroup");
}

void LoadingPanel::Start() {
    // The age gate uncovers its pad only when no age is stored yet.
    if (engine::SceneManager::GetActiveSceneName() != AgeSelectSceneName) Hide();
}

void LoadingPanel::Hide() {
    engine::Tweens::Kill(*_fadeGroup);
    // Once the load runs the flag stays set, so after a Hide LoadScene still refuses a new target.
    if (!_loadStarted) _changingScene = false;
    const engine::Ref<engine::FadeGroup> group = _fadeGroup;
    // Input is let through only when the fade has ended. The group may be gone by then, hence the
    // test on the captured reference.
    engine::UiTweens::Fade(*_fadeGroup, 0, FadeSeconds).SetUpdate(true).OnComplete([group] {
        if (group) group->catchesInput = false;
    });
}

void LoadingPanel::LoadScene(std::string_view sceneName) {
    if (_changingScene) return;
    _changingScene = true;
    _targetSceneName = std::string(sceneName);
    slider->SetValue(0);
    // An uncovering still in flight must not let input through once the cover is up.
    engine::Tweens::Kill(*_fadeGroup);
    const engine::Ref<LoadingPanel> self(*this);
    engine::UiTweens::Fade(*_fadeGroup, 1, FadeSeconds).SetUpdate(true).OnComplete([self] {
        if (!self) return;
        self->_fadeGroup->catchesInput = true;
        self->BeginLoading();
    });
}

void LoadingPanel::StartLoading() {
    if (_targetSceneName.empty()) return;
    _changingScene = true;
    BeginLoading();
}

void LoadingPanel::BeginLoading() {
    if (_loadStarted) return;
    _loadStarted = true;
    StartRoutine(LoadTargetScene());
}

engine::Routine LoadingPanel::LoadTargetScene() {
    const engine::Ref<LoadingPanel> self(*this);
    const std::string target = _targetSceneName;
    const std::shared_ptr<engine::AsyncLoad> load = engine::SceneManager::LoadSceneAsync(target);
    // Keeps the new scene from taking over before the slider has been shown full.
    load->allowSceneActivation = false;
    while (load->progress < ReadyProgress) {
        self->slider->SetValue(load->progress);
        co_await engine::NextFrame{};
        // The panel may be destroyed during a wait, so self is tested before its members are used
        // again.
        if (!self) co_return;
    }
    self->slider->SetValue(1);
    // A finished ride stops the clock; only a new ride starts it again.
    if (target == MainSceneName) engine::Time::SetTimeScale(1);
    // A wait in game time would not end on a stopped clock, and the clock is restarted above only
    // for the ride.
    co_await engine::RealSeconds{FullSliderSeconds};
    if (!self) co_return;
    load->allowSceneActivation = true;
    // Only the load is used from here on, and the routine shares its ownership, so self needs no
    // further test.
    while (!load->isDone)
        co_await engine::NextFrame{};
}

}  // namespace beetle

// The full-screen cover between scenes: it fades in, loads the next scene in the background
// while its slider fills, and holds a full slider a moment before the new scene takes over.
// Each scene starts under its own panel, which uncovers itself (the age gate's decides for
// itself). Everything runs in real time, so it plays while a finished ride is paused. It
// builds no scene and knows no buttons.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/routine/routine.h"
#include "platform/ui/fade_group.h"
#include "platform/ui/slider.h"

namespace beetle {

class LoadingPanel : public engine::Component {
  public:
    static constexpr float FadeSeconds = 0.7f;
    static constexpr float FullSliderSeconds = 0.2f;
    // A held background load has done its work and waits for activation from here.
    static constexpr float ReadyProgress = 0.9f;

    // Set in the scene: 0 to 1, the loading progress.
    engine::Ref<engine::Slider> slider;

    void Awake() override;
    // The slider, and the fade group on its own object.
    void Validate(engine::AuthoringCheck& check) const override;
    void Start() override;

    // Covers the screen, then loads the scene. Ignored while a scene change is under way, so a
    // double tap loads once.
    void LoadScene(std::string_view sceneName);
    // Uncovers the screen; a scene change that has not begun loading is called off.
    void Hide();
    // Loads the target at once, without waiting for the cover; nothing without a target or
    // when the load runs already.
    void StartLoading();
    engine::Routine LoadTargetScene();

    // From LoadScene until the scene is replaced (or Hide calls it off).
    bool isChangingScene() const { return _changingScene; }
    bool isLoading() const { return _loadStarted; }
    const std::string& targetSceneName() const { return _targetSceneName; }

  private:
    void BeginLoading();

    engine::Ref<engine::FadeGroup> _fadeGroup;
    std::string _targetSceneName;
    bool _changingScene = false;
    bool _loadStarted = false;
};

}  // namespace beetle

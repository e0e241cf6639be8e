// Small scenes for the scene flow: a loading panel as scenes author one (covering when its
// scene starts), the menu and the ride as bare scenes with a panel and a scenes manager that
// note when they are built and at what time scale, and stepping until a scene is active.
#pragma once

#include <map>
#include <string>
#include <typeinfo>

#include "platform/core/engine.h"
#include "platform/core/fatal.h"
#include "platform/ui/fade_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "scenes/loading_panel.h"
#include "scenes/scene_names.h"
#include "scenes/scenes_manager.h"
#include "support/engine_fixture.h"

namespace scene_flow_testing {

// Opaque and catching input, with its slider as a child.
inline beetle::LoadingPanel& MakeLoadingPanel(engine::Scene& scene) {
    engine::GameObject& go = scene.CreateObject("LoadingPanel");
    go.AddComponent<engine::RectTransform>();
    auto& group = go.AddComponent<engine::FadeGroup>();
    group.alpha = 1;
    group.catchesInput = true;
    engine::GameObject& bar = scene.CreateObject("Slider", &go.transform());
    bar.AddComponent<engine::RectTransform>();
    auto& slider = bar.AddComponent<engine::Slider>();
    auto& panel = go.AddComponent<beetle::LoadingPanel>();
    panel.slider = &slider;
    return panel;
}

inline beetle::ScenesManager& MakeScenesManager(engine::Scene& scene, beetle::LoadingPanel& panel) {
    auto& manager = scene.CreateObject("ScenesManager").AddComponent<beetle::ScenesManager>();
    manager.loadingPanel = &panel;
    return manager;
}

inline engine::FadeGroup& GroupOf(const beetle::LoadingPanel& panel) {
    return *panel.GetComponent<engine::FadeGroup>();
}

class SceneFlowTest : public testing_support::EngineTest {
  protected:
    SceneFlowTest() { RegisterBareScenes(); }

    // The menu and the ride: a panel and a scenes manager each. Again after Recreate.
    void RegisterBareScenes() {
        RegisterBareScene(beetle::OpeningSceneName);
        RegisterBareScene(beetle::MainSceneName);
    }

    void RegisterBareScene(const std::string& name) {
        engine().RegisterScene(name, [this, name](engine::Scene& scene) {
            ++builds[name];
            timeScaleAtBuild[name] = engine::Time::timeScale();
            MakeScenesManager(scene, MakeLoadingPanel(scene));
        });
    }

    // Loads it at once and runs its first frame (Awake and Start).
    void Enter(const std::string& name) {
        engine().LoadScene(name);
        Step();
    }

    // Steps until this scene is active, for at most this much real time.
    bool StepUntilScene(const std::string& name, double maxSeconds = 5) {
        for (double t = 0; t < maxSeconds; t += testing_support::FrameStep) {
            if (engine().ActiveSceneName() == name) return true;
            Step();
        }
        return engine().ActiveSceneName() == name;
    }

    template <typename T>
    T& Only() {
        T* found = engine().FindObjectOfType<T>();
        if (!found) engine::Fatal("the test scene lacks a component it needs", typeid(T).name());
        return *found;
    }

    double Now() { return engine().time().unscaledTime; }

    std::map<std::string, int> builds;
    std::map<std::string, float> timeScaleAtBuild;
};

}  // namespace scene_flow_testing

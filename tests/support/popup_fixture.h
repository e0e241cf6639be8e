// Builds a popup as the scenes author one: a fade group that starts closed, an unused child 0
// and the animated bar as child 1.
#pragma once

#include <string>

#include "platform/core/engine.h"
#include "platform/ui/fade_group.h"
#include "platform/ui/rect_transform.h"

namespace testing_support {

template <typename T>
T& MakePopup(engine::Scene& scene, const std::string& name, engine::Transform* parent = nullptr) {
    engine::GameObject& go = scene.CreateObject(name, parent);
    go.AddComponent<engine::RectTransform>();
    auto& group = go.AddComponent<engine::FadeGroup>();
    group.alpha = 0;
    group.catchesInput = false;
    scene.CreateObject(name + "Backdrop", &go.transform()).AddComponent<engine::RectTransform>();
    scene.CreateObject(name + "Bar", &go.transform()).AddComponent<engine::RectTransform>();
    return go.AddComponent<T>();
}

}  // namespace testing_support

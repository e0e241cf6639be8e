#include "app/driver/ui_lookup.h"

#include "platform/core/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_hit_test.h"

namespace beetle {

namespace {
engine::RectTransform* FindIn(const engine::Scene& scene, std::string_view name) {
    for (const auto& go : scene.objects()) {
        if (go->name != name || go->isTemplate() || go->isDestroyed() || !go->activeInHierarchy())
            continue;
        if (auto* rect = go->GetComponent<engine::RectTransform>()) return rect;
    }
    return nullptr;
}
}  // namespace

engine::RectTransform* FindUiObject(engine::Engine& engine, std::string_view name) {
    if (auto* rect = FindIn(engine.activeScene(), name)) return rect;
    return FindIn(engine.persistentScene(), name);
}

std::optional<engine::Vec2> UiObjectCentre(engine::Engine& engine, std::string_view name) {
    const engine::RectTransform* rect = FindUiObject(engine, name);
    if (!rect) return std::nullopt;
    // The screen may have changed since the canvases last ran; the frame would refresh them
    // before its hit test anyway.
    for (engine::Canvas* canvas : engine::UiHitTest::RootCanvasesTopFirst())
        canvas->Refresh();
    return rect->WorldRect().center();
}

}  // namespace beetle

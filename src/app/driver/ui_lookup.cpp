/*
 * Searches one scene at a time for a usable object of the wanted name and turns it into a screen
 * point through PressPoint.
 */
#include "app/driver/ui_lookup.h"

#include "app/driver/ui_press_point.h"
#include "platform/core/engine.h"
#include "platform/ui/rect_transform.h"

namespace beetle {

namespace {
engine::RectTransform* FindIn(const engine::Scene& scene, std::string_view name) {
    for (const auto& go : scene.objects()) {
        // A namesake that is inactive, destroyed, a template or without a rect is passed over, so
        // a later one can still match.
        if (!go || go->name != name || go->isTemplate() || go->isDestroyed() ||
            !go->activeInHierarchy())
            continue;
        if (auto* rect = go->GetComponent<engine::RectTransform>()) return rect;
    }
    return nullptr;
}
}  // namespace

engine::RectTransform* FindUiObject(engine::Engine& engine, std::string_view name) {
    // A match in the active scene hides a persistent object of the same name.
    if (auto* rect = FindIn(engine.activeScene(), name)) return rect;
    return FindIn(engine.persistentScene(), name);
}

std::optional<engine::Vec2> UiObjectCentre(engine::Engine& engine, std::string_view name) {
    const engine::RectTransform* rect = FindUiObject(engine, name);
    if (!rect) return std::nullopt;
    return PressPoint(rect->gameObject());
}

}  // namespace beetle

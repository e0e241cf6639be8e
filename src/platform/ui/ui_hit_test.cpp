/*
 * Answers which object lies under a screen point and which handlers should hear about it.
 * TopmostAt goes through the root canvases from the top and searches each tree in reverse drawing
 * order; HandlerOwnerFor then climbs from the hit to an object with a live handler, and
 * ListeningHandlers picks the handlers that accept events at that moment. Blocking the pointer and
 * hearing it are separate questions, so a control that is not interactable still covers what lies
 * beneath it.
 */
#include "platform/ui/ui_hit_test.h"

#include "platform/core/engine.h"
#include "platform/core/stable_sort.h"
#include "platform/ui/canvas.h"
#include "platform/ui/fade_group.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/rect_transform.h"

namespace engine {

namespace {
bool Live(const Component& c) {
    return c.enabled && !c.isDestroyed();
}

// Checks only the object's own active flag: the search descends from the root and stops at the
// first inactive object, so ancestors were already checked.
bool Visitable(const GameObject& go) {
    return go.activeSelf() && !go.isTemplate() && !go.isDestroyed();
}

bool LetsInputThrough(const GameObject& go) {
    for (const FadeGroup* g : go.GetComponents<FadeGroup>())
        if (g->enabled && !g->catchesInput) return true;
    return false;
}

// Depth first, last child first, and the object itself only after its children, so the first match
// is the topmost. A parent's rect does not limit its children: a child that sticks out can still
// be hit there.
GameObject* TopmostIn(GameObject& go, Vec2 screen) {
    if (!Visitable(go) || LetsInputThrough(go)) return nullptr;
    const auto& children = go.transform().children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (GameObject* hit = TopmostIn((*it)->gameObject(), screen)) return hit;
    if (!UiHitTest::CatchesInput(go)) return nullptr;
    const auto* rt = go.GetComponent<RectTransform>();
    // The test uses the world bounding box, so a rotated element also catches points in the
    // corners of its box.
    return rt && rt->WorldRect().Contains(screen) ? &go : nullptr;
}

// Does not ask acceptsPointer(), so a switched-off control remains the owner and the press does
// not pass to a handler further up.
bool HasLiveHandler(const GameObject& go) {
    for (const auto& c : go.components())
        if (Live(*c) && dynamic_cast<const PointerHandler*>(c.get())) return true;
    return false;
}
}  // namespace

// Nested canvases are left out because TopmostIn reaches them as part of their root's tree. For
// equal sorting orders the creation index decides, the newer one first.
std::vector<Canvas*> UiHitTest::RootCanvasesTopFirst() {
    std::vector<Canvas*> roots;
    for (Canvas* c : Engine::Current().ui().canvases())
        if (c->isRootCanvas()) roots.push_back(c);
    StableSort(roots, [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder > b->sortingOrder;
        return a->creationIndex() > b->creationIndex();
    });
    return roots;
}

// One live component that catches input is enough. An image with raycastTarget but no handler
// therefore blocks what is behind it, even if nobody ends up hearing the press.
bool UiHitTest::CatchesInput(const GameObject& go) {
    for (const auto& c : go.components()) {
        if (!Live(*c)) continue;
        if (dynamic_cast<const PointerHandler*>(c.get())) return true;
        if (const auto* img = dynamic_cast<const Image*>(c.get()); img && img->raycastTarget)
            return true;
        if (const auto* g = dynamic_cast<const FadeGroup*>(c.get()); g && g->catchesInput)
            return true;
    }
    return false;
}

GameObject* UiHitTest::TopmostAt(Vec2 screen) {
    for (Canvas* canvas : RootCanvasesTopFirst()) {
        GameObject& root = canvas->gameObject();
        // The canvas may sit under plain objects; a fade group there still counts.
        if (FadeGroup::IgnoresInput(root.transform())) continue;
        if (GameObject* hit = TopmostIn(root, screen)) return hit;
    }
    return nullptr;
}

GameObject* UiHitTest::HandlerOwnerFor(GameObject& hit) {
    for (Transform* at = &hit.transform(); at; at = at->parent())
        if (HasLiveHandler(at->gameObject())) return &at->gameObject();
    return nullptr;
}

// Callers ask again before each kind of event, so a handler switched off in between is left out.
// The result is a separate list, so handlers can change the object's components without disturbing
// the caller's loop.
std::vector<PointerHandler*> UiHitTest::ListeningHandlers(const GameObject& go) {
    std::vector<PointerHandler*> out;
    if (go.isDestroyed() || go.isTemplate() || !go.activeInHierarchy()) return out;
    for (const auto& c : go.components())
        if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && Live(*c) && h->acceptsPointer())
            out.push_back(h);
    return out;
}

}  // namespace engine

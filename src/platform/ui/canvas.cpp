/*
 * Fits a root canvas to the screen: Refresh, run from Awake and each Update, picks one scale for
 * both axes, centres the object and keeps the resulting size for size() and rect() to report. When
 * that size changes, the rects below are re-anchored. A nested canvas skips this and reports its
 * own rect.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/core/authoring_check.h"
#include "platform/core/device.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"

namespace engine {

namespace {
Vec2 ScreenSize() {
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

// Goes depth first and lists a parent before its children, so the positions are later written back
// from the top down.
void CollectRects(const Transform& t, std::vector<std::pair<RectTransform*, Vec2>>& out) {
    for (const Transform* child : t.children()) {
        if (auto* rt = child->gameObject().GetComponent<RectTransform>())
            out.emplace_back(rt, rt->anchoredPosition());
        CollectRects(*child, out);
    }
}
}  // namespace

void Canvas::Awake() {
    gameObject().engine().ui().Register(*this);
    Refresh();
}

void Canvas::OnDestroy() {
    gameObject().engine().ui().Unregister(*this);
}

void Canvas::Validate(AuthoringCheck& check) const {
    check.RequireCompanion(GetComponent<RectTransform>() != nullptr, "RectTransform");
}

// The smaller ratio wins, so the reference area always fits: 540x1920 gives min(0.5, 1) = 0.5, a
// canvas of 1080x3840 units.
float Canvas::ScaleFactorFor(Vec2 screen) {
    const float s = std::min(screen.x / ReferenceResolution.x, screen.y / ReferenceResolution.y);
    // A minimised window reports nothing; keep the layout finite until it comes back.
    return s > 0 ? s : 1.0f;
}

float Canvas::scaleFactor() const {
    return isRootCanvas() ? ScaleFactorFor(ScreenSize()) : 1.0f;
}

Vec2 Canvas::size() const {
    if (!isRootCanvas()) return GetComponent<RectTransform>()->size();
    if (applied_) return appliedSize_;
    return ScreenSize() / ScaleFactorFor(ScreenSize());
}

Rect Canvas::rect() const {
    const Vec2 s = size();
    return {-s.x / 2, -s.y / 2, s.x, s.y};
}

// Starts at the parent because NearestOf also looks at the transform it is given, and would find
// this canvas itself.
bool Canvas::isRootCanvas() const {
    const Transform* up = transform().parent();
    return !up || !NearestOf(*up);
}

void Canvas::Refresh() {
    if (!isRootCanvas()) return;
    const Vec2 screen = ScreenSize();
    const float s = ScaleFactorFor(screen);
    transform().SetPosition({screen.x / 2, screen.y / 2, 0});
    transform().SetRotation(Quat::Identity());
    transform().localScale = {s, s, s};
    const Vec2 next = screen / s;
    auto& rt = *GetComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = {0.5f, 0.5f};
    rt.sizeDelta = next;
    // The scale can change while the size does not: from 1080x1920 to 540x960 it halves, but the
    // canvas stays 1080x1920 units.
    if (applied_ && next == appliedSize_) return;
    // Read every anchored position against the old size, then write them against the new.
    std::vector<std::pair<RectTransform*, Vec2>> rects;
    if (applied_) CollectRects(transform(), rects);
    applied_ = true;
    // Until this line size() still returns the old size, so it must stay between the reads and the
    // writes.
    appliedSize_ = next;
    for (const auto& [rt, anchored] : rects)
        rt->SetAnchoredPosition(anchored);
}

Canvas* Canvas::NearestOf(const Transform& t) {
    for (const Transform* at = &t; at; at = at->parent())
        if (auto* c = at->gameObject().GetComponent<Canvas>()) return c;
    return nullptr;
}

// Keeps overwriting the result on the way up, so the last canvas met, the outermost, is returned;
// null if there is none.
Canvas* Canvas::RootOf(const Transform& t) {
    Canvas* found = nullptr;
    for (const Transform* at = &t; at; at = at->parent())
        if (auto* c = at->gameObject().GetComponent<Canvas>()) found = c;
    return found;
}

}  // namespace engine

/*
 * Works out a UI object's rectangle from its anchors, pivot and size delta, and converts between
 * its stored local position and its anchored position. Nothing is cached: size() asks
 * parentRect(), which asks the parent's rect(), and so on up to a root canvas or an object without
 * a parent. Because the anchored position is derived from the anchors and the parent's size, code
 * that changes either must read it first and write it back afterwards, as both anchor setters do.
 */
#include "platform/ui/rect_transform.h"

#include <utility>
#include <vector>

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/fade_group.h"

namespace engine {

namespace {
// The point anchored positions are measured from: the anchors mark out a box in the parent's rect,
// and the pivot picks a point in that box. With a parent spanning x from -100 to 100, anchors 0
// and 1 and pivot 0.25, it lies at x = -50.
Vec2 ReferencePoint(const RectTransform& rt) {
    const Rect pr = rt.parentRect();
    const Vec2 low = pr.min() + Vec2::Scale(pr.size(), rt.anchorMin);
    const Vec2 high = pr.min() + Vec2::Scale(pr.size(), rt.anchorMax);
    return low + Vec2::Scale(high - low, rt.pivot);
}
}  // namespace

const Canvas* RectTransform::drivingCanvas() const {
    const auto* c = GetComponent<Canvas>();
    return c && c->isRootCanvas() ? c : nullptr;
}

// Prefers the parent's own RectTransform and falls back to the nearest canvas for a plain parent.
// With neither, or with no parent, the rect is empty and the size comes from sizeDelta alone.
Rect RectTransform::parentRect() const {
    const Transform* up = transform().parent();
    if (!up) return {};
    if (const auto* prt = up->gameObject().GetComponent<RectTransform>()) return prt->rect();
    if (const Canvas* c = Canvas::NearestOf(*up)) return c->rect();
    return {};
}

Vec2 RectTransform::anchoredPosition() const {
    return transform().localPosition.xy() - ReferencePoint(*this);
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    const Vec2 p = ReferencePoint(*this) + position;
    // Only x and y are written, so the object keeps its depth.
    transform().localPosition.x = p.x;
    transform().localPosition.y = p.y;
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    // Must be read before the anchors change, since the reference point it is measured from moves
    // with them.
    const Vec2 kept = anchoredPosition();
    anchorMin = min;
    anchorMax = max;
    SetAnchoredPosition(kept);
}

namespace {
// Records the whole subtree depth first. It also descends through objects without a RectTransform,
// because rects below them may still measure against a canvas further up.
void CollectAnchored(const Transform& t, std::vector<std::pair<RectTransform*, Vec2>>& out) {
    for (const Transform* child : t.children()) {
        if (auto* rt = child->gameObject().GetComponent<RectTransform>())
            out.emplace_back(rt, rt->anchoredPosition());
        CollectAnchored(*child, out);
    }
}
}  // namespace

void RectTransform::SetAnchorsWithChildren(Vec2 min, Vec2 max) {
    std::vector<std::pair<RectTransform*, Vec2>> below;
    // Taken before the resize: afterwards the same local positions would yield different anchored
    // positions.
    CollectAnchored(transform(), below);
    SetAnchors(min, max);
    // Parents come before their children, so each is placed in an already resized parent.
    for (const auto& [rt, anchored] : below)
        rt->SetAnchoredPosition(anchored);
}

// With a parent 800 wide, anchors 0 to 1 and a sizeDelta of -40, the width is 760. With equal
// anchors the parent drops out and sizeDelta is the size.
Vec2 RectTransform::size() const {
    if (const Canvas* c = drivingCanvas()) return c->size();
    return Vec2::Scale(parentRect().size(), anchorMax - anchorMin) + sizeDelta;
}

void RectTransform::SetSize(Vec2 s) {
    sizeDelta = s - Vec2::Scale(parentRect().size(), anchorMax - anchorMin);
}

Rect RectTransform::rect() const {
    const Vec2 s = size();
    // The pivot is the local origin, so a width of 100 with pivot 0.5 runs from x = -50 to 50.
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

// All four corners are transformed because rotation or a negative scale can make any of them the
// extreme one; for a rotated rect the box is larger than the rect.
Rect RectTransform::WorldRect() const {
    const Rect r = rect();
    const Vec2 corners[] = {r.min(), {r.x + r.width, r.y}, {r.x, r.y + r.height}, r.max()};
    Vec2 lo = transform().TransformPoint(Vec3(corners[0])).xy();
    Vec2 hi = lo;
    for (const Vec2 c : corners) {
        const Vec2 w = transform().TransformPoint(Vec3(c)).xy();
        lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
        hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

float RectTransform::effectiveAlpha() const {
    return FadeGroup::EffectiveAlpha(transform());
}

}  // namespace engine

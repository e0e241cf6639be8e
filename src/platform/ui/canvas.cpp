#include "platform/ui/canvas.h"

#include <algorithm>

#include "platform/core/device.h"
#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"

namespace engine {

namespace {
Vec2 ScreenSize() {
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}
}  // namespace

float Canvas::ScaleFactorFor(Vec2 screen) {
    const float s = std::min(screen.x / ReferenceResolution.x, screen.y / ReferenceResolution.y);
    // A minimised window reports nothing; keep the layout finite until it comes back.
    return s > 0 ? s : 1.0f;
}

float Canvas::scaleFactor() const {
    return isRootCanvas() ? ScaleFactorFor(ScreenSize()) : 1.0f;
}

Vec2 Canvas::size() const {
    if (!isRootCanvas()) {
        const auto* rt = GetComponent<RectTransform>();
        return rt ? rt->size() : Vec2{};
    }
    return ScreenSize() / ScaleFactorFor(ScreenSize());
}

Rect Canvas::rect() const {
    const Vec2 s = size();
    return {-s.x / 2, -s.y / 2, s.x, s.y};
}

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
    if (auto* rt = GetComponent<RectTransform>()) {
        rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
        rt->sizeDelta = screen / s;
    }
}

Canvas* Canvas::NearestOf(const Transform& t) {
    for (const Transform* at = &t; at; at = at->parent())
        if (auto* c = at->gameObject().GetComponent<Canvas>()) return c;
    return nullptr;
}

Canvas* Canvas::RootOf(const Transform& t) {
    Canvas* found = nullptr;
    for (const Transform* at = &t; at; at = at->parent())
        if (auto* c = at->gameObject().GetComponent<Canvas>()) found = c;
    return found;
}

}  // namespace engine

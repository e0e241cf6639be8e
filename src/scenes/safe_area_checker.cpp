/*
 * Turns the safe area's pixels into fractions of the screen and uses them as the panel's anchors.
 * Start fetches the rectangle that ApplySafeArea writes to, so it has to run first. Update
 * compares the screen with the values of the last fit.
 */
#include "scenes/safe_area_checker.h"

#include "platform/core/authoring_check.h"
#include "platform/core/device.h"
#include "platform/core/game_object.h"

namespace beetle {

void SafeAreaChecker::Validate(engine::AuthoringCheck& check) const {
    check.RequireCompanion(GetComponent<engine::RectTransform>() != nullptr, "RectTransform");
}

void SafeAreaChecker::Start() {
    _panel = GetComponent<engine::RectTransform>();
    _panel.Named("SafeAreaChecker panel (a RectTransform on its own object)");
}

void SafeAreaChecker::Update() {
    const bool changed = engine::Screen::safeArea() != _lastSafeArea ||
                         engine::Screen::width() != _lastWidth ||
                         engine::Screen::height() != _lastHeight;
    if (changed) ApplySafeArea();
}

void SafeAreaChecker::ApplySafeArea() {
    const engine::Rect area = engine::Screen::safeArea();
    const int width = engine::Screen::width();
    const int height = engine::Screen::height();
    // Guards the divisions below. The last values stay untouched, so they still describe the fit
    // the panel really has.
    if (width <= 0 || height <= 0) return;
    const engine::Vec2 screen{static_cast<float>(width), static_cast<float>(height)};
    // On a 1000 by 2000 screen, an area at (0, 100) sized 1000 by 1800 gives low (0, 0.05) and
    // high (1, 0.95).
    const engine::Vec2 low{area.x / screen.x, area.y / screen.y};
    const engine::Vec2 high{(area.x + area.width) / screen.x, (area.y + area.height) / screen.y};
    // The anchored position and the size delta are kept: the offsets hold. What hangs inside
    // the panel moves with the edge it hangs from.
    _panel->SetAnchorsWithChildren(low, high);
    _lastSafeArea = area;
    _lastWidth = width;
    _lastHeight = height;
}

}  // namespace beetle

#include "platform/backend/web/safe_area.h"

#include <algorithm>

namespace engine {

Rect SafeAreaOf(Viewport vp, int fbWidth, int fbHeight, PageInsets insets, float pixelRatio) {
    const float r = pixelRatio > 0 ? pixelRatio : 1;
    // The clear part of the framebuffer, origin bottom left as GL has it.
    const float clearLeft = std::max(insets.left, 0.0f) * r;
    const float clearRight = static_cast<float>(fbWidth) - std::max(insets.right, 0.0f) * r;
    const float clearBottom = std::max(insets.bottom, 0.0f) * r;
    const float clearTop = static_cast<float>(fbHeight) - std::max(insets.top, 0.0f) * r;
    const float vx = static_cast<float>(vp.x), vy = static_cast<float>(vp.y);
    const float vw = static_cast<float>(vp.width), vh = static_cast<float>(vp.height);
    // Into the viewport's own pixels, held within it.
    const float x0 = std::clamp(clearLeft - vx, 0.0f, vw);
    const float x1 = std::clamp(clearRight - vx, x0, vw);
    const float y0 = std::clamp(clearBottom - vy, 0.0f, vh);
    const float y1 = std::clamp(clearTop - vy, y0, vh);
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine

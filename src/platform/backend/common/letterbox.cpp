/*
 * Fits a screen shape into a framebuffer and maps the cursor into the resulting rect. GameArea and
 * ScreenOfItsShape choose the shape, and Letterbox does the fitting.
 */
#include "platform/backend/common/letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

Viewport GameArea(int fbWidth, int fbHeight) {
    if (fbWidth <= 0 || fbHeight <= 0) return {};
    if (static_cast<float>(fbWidth) <= static_cast<float>(fbHeight) * WidestGameAspect)
        return {0, 0, fbWidth, fbHeight};
    return Letterbox(fbWidth, fbHeight, WidestGameAspect);
}

Viewport Letterbox(int fbWidth, int fbHeight, float aspect) {
    // Written as a negation so that an aspect that is not a number is refused too.
    if (fbWidth <= 0 || fbHeight <= 0 || !(aspect > 0)) return {};
    int width = fbWidth;
    int height = static_cast<int>(std::lround(width / aspect));
    // Full width is tried first. For 1600x1200 at 0.75 the height would be 2133, so it becomes
    // 1200 with a width of 900, at x = 350.
    if (height > fbHeight) {
        height = fbHeight;
        width = std::min(fbWidth, static_cast<int>(std::lround(height * aspect)));
    }
    return {(fbWidth - width) / 2, (fbHeight - height) / 2, width, height};
}

Viewport ScreenOfItsShape(int fbWidth, int fbHeight, int screenWidth, int screenHeight) {
    if (screenWidth <= 0 || screenHeight <= 0) return GameArea(fbWidth, fbHeight);
    return Letterbox(fbWidth, fbHeight,
                     static_cast<float>(screenWidth) / static_cast<float>(screenHeight));
}

Vec2 CursorToViewport(Vec2 cursor, Vec2 windowSize, Vec2 fbSize, Viewport vp) {
    const float sx = windowSize.x > 0 ? fbSize.x / windowSize.x : 1;
    const float sy = windowSize.y > 0 ? fbSize.y / windowSize.y : 1;
    const float fbX = cursor.x * sx;
    // Scaled before flipping: in a 300 high window over 600 pixels, y = 100 becomes 600 - 200 =
    // 400.
    const float fbY = fbSize.y - cursor.y * sy;
    return {fbX - static_cast<float>(vp.x), fbY - static_cast<float>(vp.y)};
}

}  // namespace engine

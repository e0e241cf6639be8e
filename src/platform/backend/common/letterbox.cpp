#include "platform/backend/common/letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

Viewport Letterbox(int fbWidth, int fbHeight, float aspect) {
    if (fbWidth <= 0 || fbHeight <= 0) return {};
    int width = fbWidth;
    int height = static_cast<int>(std::lround(width / aspect));
    if (height > fbHeight) {
        height = fbHeight;
        width = std::min(fbWidth, static_cast<int>(std::lround(height * aspect)));
    }
    return {(fbWidth - width) / 2, (fbHeight - height) / 2, width, height};
}

Vec2 CursorToViewport(Vec2 cursor, Vec2 windowSize, Vec2 fbSize, Viewport vp) {
    const float sx = windowSize.x > 0 ? fbSize.x / windowSize.x : 1;
    const float sy = windowSize.y > 0 ? fbSize.y / windowSize.y : 1;
    const float fbX = cursor.x * sx;
    const float fbY = fbSize.y - cursor.y * sy;
    return {fbX - static_cast<float>(vp.x), fbY - static_cast<float>(vp.y)};
}

}  // namespace engine

/*
 * Computes the rects of both cards from the screen size alone, keeping no state. Sizes and offsets
 * are written in reference units and multiplied by one scale, so shapes are never stretched. Since
 * y grows upwards, parts placed from the top are subtracted from the top edge, through Centred
 * where they are also centred across.
 */
#include "platform/sdk/sdk_screen_layout.h"

#include <algorithm>

namespace engine::sdk {

namespace {

// Reference units (of the 1080x1920 portrait screen) to pixels of this one.
float UnitScale(int w, int h) {
    // The tighter side decides: 1920x1080 gives min(1.78, 0.5625) = 0.5625. A zero or negative
    // side gives 0, which shrinks the parts to nothing.
    return std::max(0.0f, std::min(static_cast<float>(w) / 1080, static_cast<float>(h) / 1920));
}

// A rect of the given reference size, its centre `fromTop` units below the top edge.
Rect Centred(float cx, float top, float fromTop, float width, float height, float s) {
    // Half the height comes off because a rect starts at its bottom left. The ad's poster at
    // 1080x1920 gets y = 1920 - 720 - 450 = 750 and reaches up to 1650.
    return {cx - width * s / 2, top - fromTop * s - height * s / 2, width * s, height * s};
}

}  // namespace

AdCardLayout LayOutAdCard(int screenWidth, int screenHeight) {
    const float w = static_cast<float>(std::max(screenWidth, 0));
    const float h = static_cast<float>(std::max(screenHeight, 0));
    const float s = UnitScale(screenWidth, screenHeight);
    const float cx = w / 2;
    AdCardLayout l;
    l.screen = {0, 0, w, h};
    l.progress = {0, h - 12 * s, w, 12 * s};
    l.badge = {40 * s, h - 150 * s, 120 * s, 76 * s};
    l.close = {w - 160 * s, h - 180 * s, 120 * s, 120 * s};
    l.poster = Centred(cx, h, 720, 900, 900, s);
    l.title = Centred(cx, h, 1260, 960, 110, s);
    l.line = Centred(cx, h, 1370, 960, 70, s);
    l.status = Centred(cx, h, 1480, 960, 60, s);
    l.learnMore = {cx - 380 * s, 140 * s, 760 * s, 150 * s};
    return l;
}

RatingCardLayout LayOutRatingCard(int screenWidth, int screenHeight) {
    const float w = static_cast<float>(std::max(screenWidth, 0));
    const float h = static_cast<float>(std::max(screenHeight, 0));
    const float s = UnitScale(screenWidth, screenHeight);
    const float cx = w / 2;
    RatingCardLayout l;
    l.screen = {0, 0, w, h};
    l.card = {cx - 460 * s, h / 2 - 380 * s, 920 * s, 760 * s};
    const float top = l.card.y + l.card.height;
    l.title = Centred(cx, top, 110, 820, 100, s);
    l.message = Centred(cx, top, 250, 780, 130, s);
    const float star = 130;
    const float gap = 24;
    const float rowWidth = 5 * star + 4 * gap;
    for (int i = 0; i < 5; ++i) {
        // The row is 5 * 130 + 4 * 24 = 746 units wide, so the centres fall at -308, -154, 0, 154
        // and 308 from the middle.
        const float centre = -rowWidth / 2 + star / 2 + static_cast<float>(i) * (star + gap);
        l.stars[i] = Centred(cx + centre * s, top, 430, star, star, s);
    }
    l.notNow = {cx - 420 * s, l.card.y + 50 * s, 380 * s, 130 * s};
    l.submit = {cx + 40 * s, l.card.y + 50 * s, 380 * s, 130 * s};
    return l;
}

}  // namespace engine::sdk

#include "platform/sdk/ad_size.h"

#include <algorithm>
#include <cmath>

#include "platform/core/device.h"

namespace engine::sdk {

namespace {
// A screen that does not know its density is taken as the baseline one.
float PixelsPerDp(float dpi) {
    return dpi > 0 ? dpi / 160.0f : 1.0f;
}
}  // namespace

AdSize AdSize::AnchoredAdaptive(int widthDp, bool portrait) {
    const int width = std::max(widthDp, 1);
    // Tall enough to be read on a phone, never more than a strip: about a sixth of the width
    // standing, a tenth lying down.
    const float share = portrait ? 0.15f : 0.1f;
    const int height =
        std::clamp(static_cast<int>(std::lround(width * share)), portrait ? 50 : 32, 90);
    return {width, height};
}

AdSize AdSize::FullWidthAnchoredAdaptive() {
    const float perDp = PixelsPerDp(Screen::dpi());
    return AnchoredAdaptive(static_cast<int>(Screen::width() / perDp),
                            Screen::height() >= Screen::width());
}

Rect BannerRect(AdSize size, AdPosition position, Rect area, float dpi) {
    const float perDp = PixelsPerDp(dpi);
    const float width = std::min(size.width * perDp, std::max(area.width, 0.0f));
    const float height = size.height * perDp;
    const float x = area.x + (area.width - width) / 2;
    const float y = position == AdPosition::Bottom ? area.y : area.y + area.height - height;
    return {x, y, width, height};
}

Rect BannerRect(AdSize size, AdPosition position, int screenWidth, int screenHeight, float dpi) {
    return BannerRect(size, position,
                      Rect{0, 0, static_cast<float>(screenWidth), static_cast<float>(screenHeight)},
                      dpi);
}

}  // namespace engine::sdk

// Banner sizes and places: sizes in density-independent pixels (160 to the inch), the
// adaptive size that fills the screen's width, and where a shown banner lies in screen pixels.
#pragma once

#include "platform/core/math.h"

namespace engine::sdk {

enum class AdPosition { Top, Bottom };

struct AdSize {
    int width = 320;
    int height = 50;
    constexpr bool operator==(const AdSize&) const = default;

    // A banner as wide as given, as tall as suits that width in this orientation.
    static AdSize AnchoredAdaptive(int widthDp, bool portrait);
    // The same at the full width of the current screen, in its current orientation.
    static AdSize FullWidthAnchoredAdaptive();
};

// Screen pixels, origin at the bottom left, centred across `area` at its edge: the screen's
// safe area, so a strip at the bottom sits on the home bar's inset, not under it.
Rect BannerRect(AdSize size, AdPosition position, Rect area, float dpi);
// The same over a whole screen of that size.
Rect BannerRect(AdSize size, AdPosition position, int screenWidth, int screenHeight, float dpi);

}  // namespace engine::sdk

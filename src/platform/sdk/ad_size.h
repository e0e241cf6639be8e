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

// Screen pixels, origin at the bottom left, centred across the screen at its edge.
Rect BannerRect(AdSize size, AdPosition position, int screenWidth, int screenHeight, float dpi);

}  // namespace engine::sdk

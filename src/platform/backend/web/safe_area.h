// Where the browser's insets (notches, rounded corners, the home bar: env(safe-area-inset-*))
// fall on the game's screen. Pure arithmetic: no browser, no GL.
#pragma once

#include "platform/core/math.h"
#include "platform/render/gles2/gles2_device.h"

namespace engine {

// In CSS pixels, as the page reads them from its style.
struct PageInsets {
    float top = 0, right = 0, bottom = 0, left = 0;
};

// The part of the game area that the insets leave clear, in the engine's screen pixels (the
// viewport's framebuffer pixels, origin at its bottom left). The canvas fills the page, so an
// inset of the page is one of the framebuffer, `pixelRatio` framebuffer pixels to a CSS pixel.
// Insets that cover the whole area leave a rect without size at its edge.
Rect SafeAreaOf(Viewport viewport, int framebufferWidth, int framebufferHeight, PageInsets insets,
                float pixelRatio);

}  // namespace engine

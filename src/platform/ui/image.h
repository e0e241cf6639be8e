// A sprite drawn in its rect, tinted, whole, filled radially by an amount, or sliced (its
// border's corners and edges keep their size and only its middle stretches, so a small
// picture of a panel makes a panel of any size), or covering its rect in its own shape, and
// whether it stops the pointer. Holds the sprite by shared pointer; it loads and draws nothing.
#pragma once

#include <memory>

#include "platform/render/sprite.h"
#include "platform/ui/fraction.h"
#include "platform/ui/graphic.h"

namespace engine {

enum class ImageType { Simple, Filled, Sliced };

class Image : public Graphic {
  public:
    std::shared_ptr<const Sprite> sprite;
    ImageType type = ImageType::Simple;
    // Filled: the share of a full turn shown, starting at the top.
    Fraction fillAmount = 1.0f;
    bool fillClockwise = true;
    bool raycastTarget = true;
    // Simple: the picture keeps its shape, covering the rect and cut to it, rather than
    // stretched to it (a backdrop on a screen of any shape).
    bool envelope = false;
    // A screen's backdrop: on a window wider than the game's screen it is also drawn over the
    // window around it, dimmed, covering it as `envelope` says (for a scene with no world to
    // show there, and a cover over the whole screen).
    bool coversSurround = false;

    // Sizes the rect to the sprite's pixels (nothing without a sprite).
    void SetNativeSize();
};

}  // namespace engine

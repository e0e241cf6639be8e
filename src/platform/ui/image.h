// A sprite drawn in its rect, tinted, whole, filled radially by an amount, or sliced (its
// border's corners and edges keep their size and only its middle stretches, so a small
// picture of a panel makes a panel of any size), and whether it stops the pointer. Holds the sprite
// by shared pointer; it loads and draws nothing.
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

    // Sizes the rect to the sprite's pixels (nothing without a sprite).
    void SetNativeSize();
};

}  // namespace engine

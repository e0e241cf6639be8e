// Fades a whole UI subtree and decides whether it takes pointer input; a popup is open exactly
// when its fade group catches input. It draws nothing and animates nothing by itself.
#pragma once

#include "platform/core/component.h"

namespace engine {

class Transform;

class FadeGroup : public Component {
  public:
    float alpha = 1;  // multiplies everything under it
    // true: blocks the pointer over its rect, even where it has no control.
    // false: the pointer passes through it, and nothing under it gets any.
    bool catchesInput = true;

    // Product of the alphas of the enabled fade groups on this transform and above it.
    static float EffectiveAlpha(const Transform& t);
    // Whether an enabled fade group on this transform or above it lets the pointer through.
    static bool IgnoresInput(const Transform& t);
};

}  // namespace engine

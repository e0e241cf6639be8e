// The car sprite's tilt on a lane change: a short hop with a lean to the side it goes.
// It moves the car to no way itself and plays no sound.
#pragma once

#include "platform/core/component.h"

namespace beetle {

class SpriteAnimator : public engine::Component {
  public:
    static constexpr float HopHeight = 2;
    static constexpr float TiltDegrees = 45;
    static constexpr float HalfDuration = 0.1f;

    void AnimateRight() { Animate(TiltDegrees); }
    void AnimateLeft() { Animate(-TiltDegrees); }
    // Whether a tween has this transform as its target. The tilt's own tweens have the
    // animator as theirs and never count; on the car itself, its lane slide does.
    bool IsAnimating() const;

  private:
    void Animate(float tiltDegrees);
};

}  // namespace beetle

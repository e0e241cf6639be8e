#include "ride/sprite_animator.h"

#include "platform/core/transform.h"
#include "platform/tween/tween.h"

namespace beetle {

using engine::Tweens;

void SpriteAnimator::Animate(float tiltDegrees) {
    engine::Transform& t = transform();
    Tweens::NewSequence()
        .Append(Tweens::LocalMoveY(t, HopHeight, HalfDuration))
        .Join(Tweens::LocalRotate(t, {0, 0, tiltDegrees}, HalfDuration))
        .Append(Tweens::LocalMoveY(t, 0, HalfDuration))
        .Join(Tweens::LocalRotate(t, {0, 0, 0}, HalfDuration));
}

bool SpriteAnimator::IsAnimating() const {
    return Tweens::IsTweening(transform());
}

}  // namespace beetle

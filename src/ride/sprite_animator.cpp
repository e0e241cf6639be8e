#include "ride/sprite_animator.h"

#include <memory>

#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/tween/tween.h"

namespace beetle {

using engine::Quat;
using engine::Ref;
using engine::Transform;
using engine::Tween;
using engine::Tweens;

namespace {

// The tilt's tweens move the transform but have the animator as their target. A sequence is
// on the target of its first tween, and the tilt must not count as the car being busy: only
// a slide of the car itself blocks the next lane change.
Tween HopTo(const SpriteAnimator& animator, float y, float duration) {
    const Ref<Transform> t(animator.transform());
    return Tweens::To(
        animator, [t] { return t->localPosition.y; }, [t](float v) { t->localPosition.y = v; }, y,
        duration);
}

// From wherever the sprite leans when this part begins, by the shortest way.
Tween LeanTo(const SpriteAnimator& animator, float degrees, float duration) {
    const Ref<Transform> t(animator.transform());
    const auto from = std::make_shared<Quat>();
    const Quat to = Quat::Euler(0, 0, degrees);
    return Tweens::To(
        animator,
        [t, from] {
            *from = t->localRotation;
            return 0.0f;
        },
        [t, from, to](float k) { t->localRotation = Quat::Slerp(*from, to, k); }, 1.0f, duration);
}

}  // namespace

void SpriteAnimator::Animate(float tiltDegrees) {
    Tweens::NewSequence()
        .Append(HopTo(*this, HopHeight, HalfDuration))
        .Join(LeanTo(*this, tiltDegrees, HalfDuration))
        .Append(HopTo(*this, 0, HalfDuration))
        .Join(LeanTo(*this, 0, HalfDuration));
}

bool SpriteAnimator::IsAnimating() const {
    return Tweens::IsTweening(transform());
}

}  // namespace beetle

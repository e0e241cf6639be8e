// Turns a transform, in world or local space, from the rotation it has at the start to a
// fixed end by the shorter arc. Does not spin through full turns: 370 degrees is 10.
#pragma once

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/tween/tween_core.h"

namespace engine {

class RotationDriver final : public TweenDriver {
  public:
    RotationDriver(Transform& t, Quat end, bool world) : t_(t), end_(end), world_(world) {}

    void Begin() override;
    void Apply(float progress) override;

  private:
    Ref<Transform> t_;
    Quat start_{};
    Quat end_;
    bool world_;
};

}  // namespace engine

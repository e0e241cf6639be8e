// Punches a transform's local scale or local position: out by a strength from the value it has
// at the start and back in shrinking swings (see punch_wave.h), landing exactly on the start.
#pragma once

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/tween/tween_core.h"

namespace engine {

class PunchDriver final : public TweenDriver {
  public:
    enum class Channel { LocalScale, LocalPosition };

    PunchDriver(Transform& t, Channel channel, Vec3 strength, int swings, float elasticity)
        : t_(t), channel_(channel), strength_(strength), swings_(swings), elasticity_(elasticity) {}

    void Begin() override { start_ = Value(); }
    void Apply(float progress) override;

  private:
    Vec3 Value() const;
    void Set(Vec3 v);

    Ref<Transform> t_;
    Channel channel_;
    Vec3 strength_;
    int swings_;
    float elasticity_;
    Vec3 start_{};
};

}  // namespace engine

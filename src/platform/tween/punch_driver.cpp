#include "platform/tween/punch_driver.h"

#include "platform/tween/punch_wave.h"

namespace engine {

Vec3 PunchDriver::Value() const {
    return channel_ == Channel::LocalScale ? t_->localScale : t_->localPosition;
}

void PunchDriver::Set(Vec3 v) {
    if (channel_ == Channel::LocalScale) {
        t_->localScale = v;
    } else {
        t_->localPosition = v;
    }
}

void PunchDriver::Apply(float progress) {
    // At either end the start value itself, not start + strength * 0.
    if (!(progress > 0) || progress >= 1) {
        Set(start_);
        return;
    }
    Set(start_ + strength_ * PunchWave(progress, swings_, elasticity_));
}

}  // namespace engine

#include "platform/tween/rotation_driver.h"

namespace engine {

void RotationDriver::Begin() {
    start_ = world_ ? t_->rotation() : t_->localRotation;
}

void RotationDriver::Apply(float progress) {
    // The ends are set as given: slerp only comes close to them.
    Quat q = Quat::Slerp(start_, end_, progress);
    if (progress == 0) q = start_;
    if (progress == 1) q = end_;
    if (world_) {
        t_->SetRotation(q);
    } else {
        t_->localRotation = q;
    }
}

}  // namespace engine

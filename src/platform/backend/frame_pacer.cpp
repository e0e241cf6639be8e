/*
 * Turns frame end times into waits by moving one deadline on by a period each frame.
 */
#include "platform/backend/frame_pacer.h"

namespace engine {

namespace {
constexpr double UnknownRefreshHz = 60;
}

FramePacer::FramePacer(double refreshHz)
    : period_(1.0 / (refreshHz > 0 ? refreshHz : UnknownRefreshHz)) {}

double FramePacer::WaitAfter(double now) {
    next_ = started_ ? next_ + period_ : now + period_;
    started_ = true;
    // At 50 Hz with the last beat at 1.00, a frame ending at 1.05 has missed 1.02, so the beat
    // restarts at 1.05 with no wait.
    if (next_ < now) next_ = now;
    return next_ - now;
}

}  // namespace engine

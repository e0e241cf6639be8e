// Shares the one mouse between a script and the autoplay driver: the autoplay starts no drag
// while a script drag or tap is under way, nor when one falls due before its own would end.
// It only answers; neither side's gestures are changed, and keys need no share.
#pragma once

#include <vector>

#include "app/driver/script.h"

namespace engine {
class Engine;
}

namespace beetle {

class PointerShare {
  public:
    // script may be null (no script). frameSeconds: the run's frame step.
    PointerShare(const Script* script, double frameSeconds, int gestureFrames);

    // Before the frame that starts now: whether the autoplay may begin a drag.
    bool AutoplayMayStart(engine::Engine& engine) const;

  private:
    std::vector<double> scriptPointerTimes_;  // swipe, flick and tap lines, in order
    double frame_;
    int gestureFrames_;
};

}  // namespace beetle

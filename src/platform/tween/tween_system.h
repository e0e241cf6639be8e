// Runs every live tween once a frame: scaled ones by the frame's delta, real-time ones by the
// unscaled delta; completion actions run here, on the frame loop.
#pragma once

namespace engine {

class TweenSystem {
  public:
    void Advance(float delta, float unscaledDelta);
};

}  // namespace engine

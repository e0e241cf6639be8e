// Runs every live tween once a frame: scaled ones by the frame's delta, real-time ones by the
// unscaled delta; completion actions run here, on the frame loop.
// Holds the stand-alone tweens and sequences only: nested tweens are run by their sequence.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/object.h"

namespace engine {

struct TweenCore;

class TweenSystem {
  public:
    TweenSystem() = default;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;
    ~TweenSystem();

    void Advance(float delta, float unscaledDelta);

    // A new tween plays from the next Advance on (this frame's, if that has not run yet).
    void Add(std::shared_ptr<TweenCore> core);

    // On the stand-alone tweens and sequences whose target this is; they return how many.
    int Kill(const Handle* target, bool complete);
    int Rewind(const Handle* target);
    bool IsTweening(const Handle* target) const;
    // Alive stand-alone tweens and sequences: playing or paused.
    int ActiveCount() const;

  private:
    std::vector<std::shared_ptr<TweenCore>> Matching(const Handle* target) const;
    void Sweep();

    std::vector<std::shared_ptr<TweenCore>> running_;
    std::vector<std::shared_ptr<TweenCore>> swept_;  // kept for its capacity
};

}  // namespace engine

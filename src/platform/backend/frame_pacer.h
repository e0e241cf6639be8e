// Keeps a window's frames to the display's refresh when nothing else does: a still frame is
// not presented, and some swaps (a virtual display's) return at once, so without a pace the
// game would run as many frames as the CPU can. It only says how long to wait; it sleeps not.
#pragma once

namespace engine {

class FramePacer {
  public:
    // The display's refresh in Hz; 0 or less when unknown, which paces at 60.
    explicit FramePacer(double refreshHz);

    // A frame ended at `now` (seconds on a steady clock): the seconds to wait before the
    // next one starts. Frames keep to a steady beat; one that ran late starts the beat again
    // from its end instead of hurrying the next ones to catch up.
    double WaitAfter(double now);
    double period() const { return period_; }

  private:
    double period_;
    double next_ = 0;
    bool started_ = false;
};

}  // namespace engine

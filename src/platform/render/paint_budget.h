// How much of a frame may go to painting pictures in full while a screen starts, so that its
// first frame need not wait for every picture: the pictures beyond the budget are drawn at a
// lower density and painted in full in later frames. It decides, and paints nothing itself.
#pragma once

#include <functional>
#include <optional>

namespace engine {

class PaintBudget {
  public:
    // Seconds on any steady clock.
    using Clock = std::function<double()>;
    // Without a limit until Set gives one.
    explicit PaintBudget(Clock clock);
    PaintBudget();  // the steady clock

    // The time each frame may paint in full from the next StartFrame on; none: no limit. A
    // limit of zero paints nothing in full.
    void Set(std::optional<double> seconds) { limit_ = seconds; }
    const std::optional<double>& limit() const { return limit_; }

    // A frame's painting starts now.
    void StartFrame();
    // Whether the frame's next picture may be painted in full: always without a limit; with
    // one above zero, the frame's first picture asked for (so every frame gets on) and those
    // asked for before the frame's time is spent.
    bool Full();

  private:
    Clock clock_;
    std::optional<double> limit_;
    double start_ = 0;
    bool first_ = true;  // no picture asked for yet this frame
};

}  // namespace engine

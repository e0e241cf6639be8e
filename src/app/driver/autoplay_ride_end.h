// When an autoplay run without a frame count is over: the ride has ended (its countdown ran
// out and no offer is open), after ten minutes of game time, or after a minute held paused.
// A run of several rides counts its rides elsewhere; for it only the minute held paused ends
// the run here. It only watches; it stops nothing itself.
#pragma once

#include <optional>
#include <string>

#include "platform/core/ref.h"
#include "ride/time_manager.h"

namespace engine {
class Engine;
}

namespace beetle {

class RideEndWatch {
  public:
    enum class Mode { OneRide, Rides };
    explicit RideEndWatch(Mode mode = Mode::OneRide) : mode_(mode) {}

    static constexpr double GameSecondsLimit = 600;
    // Longer than any pause the ride ends by itself (the offer waits five seconds); a first
    // ride's tutorial, which nothing closes, would otherwise hold the run for good.
    static constexpr double PausedSecondsLimit = 60;

    // After each frame: why the run is over, or nothing while it goes on.
    std::optional<std::string> AfterFrame(engine::Engine& engine);

  private:
    static bool OfferOpen(const engine::Engine& engine);

    Mode mode_;
    engine::Ref<TimeManager> counted_;  // the ride's timer, once it has been seen counting
    double pausedSince_ = -1;           // unscaled time the current pause began, or -1
};

}  // namespace beetle

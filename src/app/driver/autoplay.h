// The autoplay driver: plays the ride by looking at the road ahead and making real drags
// through the input layer (a script swipe's drags), one at a time, never calling the car.
// It owns no engine and runs no frames; the run decides when it is over.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "app/driver/autoplay_flow.h"
#include "app/driver/autoplay_policy.h"
#include "app/driver/autoplay_taps.h"
#include "app/driver/pointer_gesture.h"
#include "input/swipe.h"

namespace engine {
class Engine;
}

namespace beetle {

class Autoplay {
  public:
    // frameSeconds: the run's frame step, which sets how long a drag takes; offers: what it
    // does at the one-more-chance offer.
    explicit Autoplay(double frameSeconds, OfferChoice offers = OfferChoice::Decline);

    // Just before each frame: the next step of a gesture under way, or else a tap on a popup
    // that waits for the player, or else a tap on the way through the game's screens, or else
    // a new drag when the road asks for one, unless the ride is paused or takes no swipes (a
    // popup is open). pointerFree false: someone else has the pointer now.
    void BeforeFrame(engine::Engine& engine, bool pointerFree = true);

    // Rides played one after another: the driver presses replay when a ride is done (while
    // replay is true), and steers each ride only for its first steerSeconds of game time,
    // then lets go like a tired player, so that every ride comes to its end.
    void PlayRides(bool replay, double steerSeconds) {
        afterRide_ = replay ? AfterRide::Replay : AfterRide::Stay;
        steerSeconds_ = steerSeconds;
    }
    // Enough rides: the driver presses the menu button when the ride is done, and nothing in
    // the menu.
    void ReturnToMenu() { afterRide_ = AfterRide::Menu; }
    // The ride whose result screen the driver has just finished with, once per ride.
    std::optional<RideSummary> TakeFinishedRide() { return std::exchange(finished_, {}); }

    bool gestureUnderWay() const { return step_ < gesture_.size(); }
    // Every drag started so far, in order (taps are not listed).
    const std::vector<Swipe>& swipes() const { return swipes_; }
    // Frames a drag takes, from the press to the release.
    static int GestureFrames();

  private:
    static bool RideTakesSwipes(engine::Engine& engine);
    void Tap(engine::Engine& engine, engine::Vec2 at);
    bool Steering(engine::Engine& engine);

    OfferChoice offers_;
    PolicyTiming timing_;
    PointerGesture gesture_;
    std::size_t step_ = 0;
    bool resting_ = false;  // the frame after a release, while the game takes the swipe in
    std::vector<Swipe> swipes_;
    AutoplayFlow flow_;
    AfterRide afterRide_ = AfterRide::Stay;
    std::optional<double> steerSeconds_;
    std::uint64_t ride_ = 0;    // the id of the ride's car, to see a new ride begin
    double rideStartedAt_ = 0;  // game time
    std::optional<RideSummary> finished_;
};

}  // namespace beetle

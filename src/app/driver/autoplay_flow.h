// The autoplay driver's way through the game around the ride, pressing what a player would:
// at the age gate the digits of its age and the confirm key, in the menu the play button, at
// the result screen (once its sequence has played) the doubling offer when it takes offers,
// then the replay button, or the menu button once it has ridden enough. Nothing is pressed
// while a loading panel covers the screen.
// It finds the points; the driver taps them through the input layer.
#pragma once

#include <optional>
#include <string>

#include "app/driver/autoplay_taps.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace engine {
class Engine;
}

namespace beetle {

class TimeIsUpPopup;

// What a finished ride left on its result screen.
struct RideSummary {
    int level = 0;
    int score = 0;
    int best = 0;
    int diamonds = 0;
};

std::string RideLine(int number, const RideSummary& ride);

// What the driver does once it is done with a result screen.
enum class AfterRide {
    Stay,    // nothing: the run decides what comes next
    Replay,  // the replay button, for another ride
    Menu,    // the menu button, and no more rides from the menu
};

class AutoplayFlow {
  public:
    // The age the driver enters at the gate.
    static constexpr int Age = 25;
    // How long the driver looks at a result screen whose doubling offer never comes (offline).
    static constexpr double ResultSeconds = 8;
    // After the doubled score has come, time to watch it count up again.
    static constexpr double DoubledSeconds = 2.5;
    // How long the driver waits for the doubling ad's reward before it gives up on it.
    static constexpr double DoublingAdSeconds = 20;

    explicit AutoplayFlow(OfferChoice offers) : offers_(offers) {}

    struct Next {
        std::optional<engine::Vec2> tap;
        // Set once per ride, in the frame the driver is done with its result screen; the
        // replay is tapped in a later call, if the run wants more rides.
        std::optional<RideSummary> finished;
    };
    // Before a frame.
    Next Look(engine::Engine& engine, AfterRide after);
    // The menu is up and nothing covers it: where a run that went back to it can end.
    static bool AtRestInMenu(const engine::Engine& engine);

  private:
    Next AtResult(engine::Engine& engine, TimeIsUpPopup& result, AfterRide after);

    OfferChoice offers_;
    engine::Ref<TimeIsUpPopup> result_;  // the result screen being watched
    double resultOpenedAt_ = -1;
    double doubledAt_ = -1;   // when the bubble was tapped
    int scoreAtTap_ = 0;      // the final score then, to see the doubled one arrive
    double rewardedAt_ = -1;  // when the doubled score arrived
    bool reported_ = false;
};

}  // namespace beetle

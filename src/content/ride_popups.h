// The ride's dialogs and flying icons, authored over the overlay of the ride's canvas: the
// first-ride tutorial, the offer of one more chance, the result screen, the pause and, over
// them, the notice while a rewarded ad loads. It hands each to the controllers that open or
// clone it.
#pragma once

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace beetle {

class AdManager;
class GameplayTutorial;
class LevelManager;
class PauseController;
class PointManager;
class TimeManager;

// The ride's controllers that open the popups or send icons flying.
struct RidePopupUsers {
    LevelManager& levels;
    TimeManager& timer;
    PointManager& points;
    AdManager& ads;
};

// Call after the overlay is authored, so the popups draw over it and catch the pointer first.
// Returns the tutorial, which the car opens on the first ride.
GameplayTutorial& AddRidePopups(engine::Scene& s, engine::Transform& canvas,
                                const RidePopupUsers& users);

// The pause: its control beside the countdown and the count of the resume on the overlay, the
// popup over the canvas and the controller that opens it. Call after AddRidePopups and before
// the loading panel, which the controller is then given.
PauseController& AddRidePause(engine::Scene& s, engine::Transform& overlay,
                              engine::Transform& canvas);

}  // namespace beetle

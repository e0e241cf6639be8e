// Each of the ride's dialogs, authored under the ride's canvas; ride_popups.cpp puts them in
// order and hands them to the controllers that open them. None of them opens anything.
#pragma once

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace beetle {

class GameplayTutorial;
class OneMoreChancePopup;
class PickUpMover;
class RewardLoadingPopup;
class TimeIsUpPopup;

// How to drive, by swipe and by key, with the control that closes it and starts the ride.
GameplayTutorial& AddTutorial(engine::Scene& s, engine::Transform& canvas);
// The ring that empties, the continue control and the decline control.
OneMoreChancePopup& AddOneMoreChance(engine::Scene& s, engine::Transform& canvas);
// The notice with its spinner while a rewarded ad loads.
RewardLoadingPopup& AddRewardLoading(engine::Scene& s, engine::Transform& canvas);
// The score, the best score, the star the icons fly from, the marks, the doubling bubble and
// room for the buttons that leave the ride. `scoreIcon` is the template of the icons.
TimeIsUpPopup& AddResultScreen(engine::Scene& s, engine::Transform& canvas, PickUpMover& scoreIcon);

}  // namespace beetle

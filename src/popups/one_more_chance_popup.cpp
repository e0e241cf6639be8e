#include "popups/one_more_chance_popup.h"

#include "ride/level_manager.h"

namespace beetle {

// Until the ring is built the offer lapses at once, as a declined offer would end the ride.
void OneMoreChancePopup::Show() {
    Popup::Show();
    OneMoreChanceMissed();
}

void OneMoreChancePopup::Update() {}
void OneMoreChancePopup::ContinueClicked() {}
void OneMoreChancePopup::NoThanksClicked() {
    OneMoreChanceMissed();
}
void OneMoreChancePopup::UserRewarded(const Reward&) {}
void OneMoreChancePopup::Resume() {
    _started = true;
}
void OneMoreChancePopup::StartProgress() {}

void OneMoreChancePopup::OneMoreChanceMissed() {
    StopAndReset();
    Hide();
    if (LevelManager::Instance) LevelManager::Instance->OneMoreChanceMissed();
}

void OneMoreChancePopup::StopAndReset() {
    _started = false;
    _remainingWaitTime = WaitTime;
}

}  // namespace beetle

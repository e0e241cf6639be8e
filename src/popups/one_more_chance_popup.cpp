/*
 * Runs a countdown that _started switches on and off: Show starts it, ContinueClicked halts it for
 * the ad, and Resume lets it go on with the time that was left. A lapse and a decline both end in
 * OneMoreChanceMissed, while UserRewarded restarts the level time and resumes the game. The clicks
 * and the ad's answers first ask OfferStands, which turns false as soon as Hide has begun the
 * shrink.
 */
#include "popups/one_more_chance_popup.h"

#include "platform/core/authoring_check.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "ride/level_manager.h"
#include "ride/time_manager.h"
#include "services/ad_manager.h"

namespace beetle {

namespace {
// The decline control shows once no more than this is left on the ring.
constexpr float DeclineShowsAt = OneMoreChancePopup::WaitTime / 2;
}  // namespace

void OneMoreChancePopup::Validate(engine::AuthoringCheck& check) const {
    Popup::Validate(check);
    check.Require(fillImage, "fillImage");
    check.Require(noThanksText, "noThanksText");
    check.RequireInstance(TimeManager::Instance() != nullptr, "TimeManager");
    check.RequireInstance(LevelManager::Instance() != nullptr, "LevelManager");
    check.RequireInstance(AdManager::Instance() != nullptr, "AdManager");
}

bool OneMoreChancePopup::OfferStands() const {
    return IsOpen() && state() != State::Closing;
}

void OneMoreChancePopup::Show() {
    // Read before Popup::Show, after which IsOpen is true in either case; without it, a second
    // Show would refill a running ring.
    const bool wasOpen = IsOpen();
    Popup::Show();
    if (wasOpen) return;
    StartProgress();
}

void OneMoreChancePopup::StartProgress() {
    SetDeclineVisible(false);
    // Every offer starts on a full ring, whatever an earlier one left.
    _remainingWaitTime = WaitTime;
    SetFill(1);
    _started = true;
}

void OneMoreChancePopup::Update() {
    if (!_started) return;
    // Tested before the subtraction, so the frame that uses up the time still sets its fill and
    // the offer lapses on the next Update.
    if (_remainingWaitTime <= 0) {
        OneMoreChanceMissed();
        return;
    }
    // With a WaitTime of 5 this holds from 2.5 seconds left, when the ring is half full.
    if (_remainingWaitTime <= DeclineShowsAt) SetDeclineVisible(true);
    // Real time: the ride behind the offer stands at time scale 0.
    _remainingWaitTime -= engine::Time::unscaledDeltaTime();
    SetFill(_remainingWaitTime / WaitTime);
}

void OneMoreChancePopup::ContinueClicked() {
    if (!OfferStands()) return;
    _started = false;
    AdManager::Instance()->ShowAd(AdManager::AdUnit::OneMoreChance);
}

void OneMoreChancePopup::NoThanksClicked() {
    if (!OfferStands()) return;
    OneMoreChanceMissed();
}

void OneMoreChancePopup::UserRewarded(const Reward&) {
    if (!OfferStands()) return;
    // The countdown stops before anything else, so no later Update can turn a rewarded offer into
    // a missed one.
    _started = false;
    LevelManager::Instance()->SetOneMoreChanceAvailable(false);
    Hide();
    TimeManager::Instance()->RestartLevelTime();
    TimeManager::Instance()->ResumeGame();
}

void OneMoreChancePopup::Resume() {
    if (!OfferStands()) return;
    _started = true;
}

void OneMoreChancePopup::OneMoreChanceMissed() {
    // Clears _started before the popup shrinks; otherwise an Update during the shrink would report
    // the miss again.
    StopAndReset();
    Hide();
    LevelManager::Instance()->OneMoreChanceMissed();
}

void OneMoreChancePopup::StopAndReset() {
    _started = false;
    SetFill(1);
    _remainingWaitTime = WaitTime;
}

void OneMoreChancePopup::SetFill(float amount) {
    fillImage->fillAmount = amount;
}

void OneMoreChancePopup::SetDeclineVisible(bool visible) {
    noThanksText->gameObject().SetActive(visible);
}

}  // namespace beetle

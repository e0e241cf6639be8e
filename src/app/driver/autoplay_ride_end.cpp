/*
 * Tells after each frame whether an autoplay run should stop, and gives the reason as text. The
 * clock and the ride's timer are read anew each time; only the timer last seen counting and the
 * start of the current pause are kept between frames. AfterFrame therefore has to be called for
 * each frame, or a pause is dated too late.
 */
#include "app/driver/autoplay_ride_end.h"

#include "platform/core/engine.h"
#include "platform/ui/fade_group.h"
#include "popups/one_more_chance_popup.h"

namespace beetle {

bool RideEndWatch::OfferOpen(const engine::Engine& engine) {
    // A popup is open exactly when its fade group catches input.
    for (const OneMoreChancePopup* offer : engine.FindObjectsOfType<OneMoreChancePopup>()) {
        const auto* group = offer->GetComponent<engine::FadeGroup>();
        if (group && group->enabled && group->catchesInput) return true;
    }
    return false;
}

std::optional<std::string> RideEndWatch::AfterFrame(engine::Engine& engine) {
    const engine::TimeState& clock = engine.time();
    TimeManager* timer = TimeManager::Instance().get();
    // Remembering the timer tells a countdown that ran out from one that has not started, as both
    // report that they are not counting.
    if (timer && timer->IsCounting()) counted_ = timer;
    const bool paused = clock.timeScale <= 0;

    if (mode_ == Mode::OneRide) {
        // The countdown ran out: it stopped counting and paused the ride.
        if (timer && counted_ == timer && !timer->IsCounting() && paused && !OfferOpen(engine))
            return "the ride is over";
        if (clock.time >= GameSecondsLimit) return "ten minutes of game time have passed";
    }
    if (!paused) {
        pausedSince_ = -1;
    } else if (pausedSince_ < 0) {
        // Unscaled time runs on while the game stands still: a pause first seen at 100 ends the
        // run at 160, and a single unpaused frame starts the minute anew.
        pausedSince_ = clock.unscaledTime;
    } else if (clock.unscaledTime - pausedSince_ >= PausedSecondsLimit) {
        return "the ride has stood paused for a minute";
    }
    return std::nullopt;
}

}  // namespace beetle

/*
 * Feeds the input layer one pointer step per frame. BeforeFrame first finishes the gesture under
 * way, then lets one frame pass, and only then looks for a popup, a screen button or a swipe, in
 * that order. Taps and swipes share gesture_ and step_, so a new one may start only when the last
 * has run out.
 */
#include "app/driver/autoplay.h"

#include "input/swipe_manager.h"
#include "platform/core/engine.h"
#include "ride/beetle_controller.h"

namespace beetle {

// Measured on an upward swipe with a default device, yet used to time every drag, so the step
// count must not vary with direction or device.
int Autoplay::GestureFrames() {
    return static_cast<int>(SwipeGesture(Swipe::Up, engine::DeviceInfo{}).size());
}

Autoplay::Autoplay(double frameSeconds, OfferChoice offers)
    : offers_(offers), timing_(TimingFor(frameSeconds, GestureFrames())), flow_(offers) {}

void Autoplay::Tap(engine::Engine& engine, engine::Vec2 at) {
    gesture_ = TapGesture(at);
    step_ = 0;
    ApplyPointerStep(gesture_[step_++], engine.inputCollector());
}

bool Autoplay::Steering(engine::Engine& engine) {
    if (!steerSeconds_) return true;
    const BeetleController* car = BeetleController::Instance().get();
    // Ids, not addresses: the next ride's car may take the last one's memory.
    const std::uint64_t id = car ? car->GetInstanceID() : 0;
    // A change of id restarts the clock. With steerSeconds_ at 30 and a car first seen at 100,
    // steering stops at 130.
    if (id != ride_) {
        ride_ = id;
        rideStartedAt_ = engine.time().time;
    }
    return engine.time().time - rideStartedAt_ < *steerSeconds_;
}

bool Autoplay::RideTakesSwipes(engine::Engine& engine) {
    if (engine.time().timeScale <= 0) return false;
    const SwipeManager* detector = SwipeManager::Instance().get();
    return detector && !detector->disable;
}

void Autoplay::BeforeFrame(engine::Engine& engine, bool pointerFree) {
    if (gestureUnderWay()) {
        ApplyPointerStep(gesture_[step_++], engine.inputCollector());
        resting_ = !gestureUnderWay();
        return;
    }
    // The car changes way or takes off in the release's frame; look again once it has.
    if (resting_) {
        resting_ = false;
        return;
    }
    // Tested after the gesture branch, so a drag already begun still reaches its release when
    // someone else wants the pointer.
    if (!pointerFree) return;
    if (const auto target = PopupTapTarget(engine, offers_)) return Tap(engine, *target);
    AutoplayFlow::Next next = flow_.Look(engine, afterRide_);
    // Kept until TakeFinishedRide collects it; an empty result must not wipe a summary still
    // waiting.
    if (next.finished) finished_ = next.finished;
    if (next.tap) return Tap(engine, *next.tap);
    if (!Steering(engine) || !RideTakesSwipes(engine)) return;
    const Swipe swipe = ChooseSwipe(LookAtRoad(engine), timing_);
    if (swipe == Swipe::None) return;
    gesture_ = SwipeGesture(swipe, engine.device());
    step_ = 0;
    swipes_.push_back(swipe);
    if (gestureUnderWay()) ApplyPointerStep(gesture_[step_++], engine.inputCollector());
}

}  // namespace beetle

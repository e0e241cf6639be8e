#include "app/driver/autoplay.h"

#include "input/swipe_manager.h"
#include "platform/core/engine.h"

namespace beetle {

int Autoplay::GestureFrames() {
    return static_cast<int>(SwipeGesture(Swipe::Up, engine::DeviceInfo{}).size());
}

Autoplay::Autoplay(double frameSeconds, OfferChoice offers)
    : offers_(offers), timing_(TimingFor(frameSeconds, GestureFrames())) {}

bool Autoplay::RideTakesSwipes(engine::Engine& engine) {
    if (engine.time().timeScale <= 0) return false;
    const SwipeManager* detector = SwipeManager::Instance.get();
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
    if (!pointerFree) return;
    if (const auto target = PopupTapTarget(engine, offers_)) {
        gesture_ = TapGesture(*target);
        step_ = 0;
        ApplyPointerStep(gesture_[step_++], engine.inputCollector());
        return;
    }
    if (!RideTakesSwipes(engine)) return;
    const Swipe swipe = ChooseSwipe(LookAtRoad(engine), timing_);
    if (swipe == Swipe::None) return;
    gesture_ = SwipeGesture(swipe, engine.device());
    step_ = 0;
    swipes_.push_back(swipe);
    if (gestureUnderWay()) ApplyPointerStep(gesture_[step_++], engine.inputCollector());
}

}  // namespace beetle

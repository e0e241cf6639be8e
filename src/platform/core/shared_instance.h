// The shared-instance rule of the game's controllers: the first one created becomes Instance;
// a second one, on another object, destroys its own scene object. Holds no state itself: the
// slot lives in the current engine, so each engine has its own instances.
#pragma once

#include "platform/core/engine.h"
#include "platform/core/ref.h"

namespace engine {

template <typename T>
struct InstanceSlot {
    Ref<T> instance;
};

// The current engine's slot for the shared instance of T.
template <typename T>
Ref<T>& SharedInstance() {
    return Engine::Current().Context<InstanceSlot<T>>().instance;
}

// Returns true when `self` is (now) the instance; false when it was a second one, whose
// object is then destroyed at the end of the frame.
template <typename T>
bool ClaimInstance(Ref<T>& instance, T& self) {
    if (instance && instance.get() != &self) {
        Destroy(self.gameObject());
        return false;
    }
    instance = &self;
    return true;
}

}  // namespace engine

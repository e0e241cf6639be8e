/*
 * Forwards a component's calls to its object, and its routines to the scheduler of that object's
 * engine. Except for isActiveAndEnabled, these calls need the component attached first.
 */
#include "platform/core/component.h"

#include "platform/core/engine.h"
#include "platform/core/fatal.h"
#include "platform/core/game_object.h"

namespace engine {

GameObject& Component::gameObject() const {
    ENGINE_CHECK(gameObject_, "component used before it was added to an object");
    return *gameObject_;
}

Transform& Component::transform() const {
    return gameObject().transform();
}
const std::string& Component::name() const {
    return gameObject().name;
}
bool Component::CompareTag(std::string_view tag) const {
    return gameObject().CompareTag(tag);
}

bool Component::isActiveAndEnabled() const {
    // Reads gameObject_ directly, so an unattached component answers false instead of failing the
    // check in gameObject().
    return enabled && !destroyed_ && gameObject_ && !gameObject_->isDestroyed() &&
           !gameObject_->isTemplate() && gameObject_->activeInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // The component goes along as owner, so StopAllRoutines and its destruction can end the
    // routine.
    return gameObject().engine().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    gameObject().engine().routines().Stop(handle);
}

void Component::StopAllRoutines() {
    gameObject().engine().routines().StopAll(*this);
}

}  // namespace engine

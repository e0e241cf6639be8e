/*
 * Registers the body with the engine's physics world once, and unregisters it in OnDestroy, or in
 * the destructor if still linked.
 */
#include "platform/physics/rigidbody.h"

#include "platform/core/engine.h"

namespace engine {

Rigidbody::~Rigidbody() {
    if (link_.world) link_.world->Unregister(*this);
}

void Rigidbody::Awake() {
    if (link_.world) return;
    link_.world = &gameObject().engine().physics();
    link_.world->Register(*this);
}

void Rigidbody::OnDestroy() {
    if (!link_.world) return;
    link_.world->Unregister(*this);
    link_.world = nullptr;
}

}  // namespace engine

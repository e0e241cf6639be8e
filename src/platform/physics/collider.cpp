/*
 * Keeps a collider registered with its engine's physics world from Awake until OnDestroy or the
 * destructor, and finds its body by walking up the parents.
 */
#include "platform/physics/collider.h"

#include "platform/core/engine.h"
#include "platform/physics/rigidbody.h"

namespace engine {

Collider::~Collider() {
    // Null after OnDestroy, or when the world was destroyed first.
    if (link_.world) link_.world->Unregister(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    for (const Transform* t = &transform(); t; t = t->parent())
        if (auto* body = t->gameObject().GetComponent<Rigidbody>()) return body;
    return nullptr;
}

bool Collider::isGone() const {
    return isDestroyed() || gameObject().isDestroyed();
}

void Collider::Awake() {
    // A second Awake must not list the collider twice.
    if (link_.world) return;
    link_.world = &gameObject().engine().physics();
    link_.world->Register(*this);
}

void Collider::OnDestroy() {
    if (!link_.world) return;
    link_.world->Unregister(*this);
    link_.world = nullptr;
}

}  // namespace engine

// The base of every collision volume: trigger or solid, its world box, and the body it moves
// with. Overlap tests, contacts and reports are the physics world's work, not the collider's.
#pragma once

#include "platform/core/aabb.h"
#include "platform/core/component.h"
#include "platform/physics/world_link.h"

namespace engine {

class Rigidbody;

class Collider : public Component {
  public:
    Collider() = default;
    Collider(const Collider&) = default;
    ~Collider() override;

    // A trigger reports overlaps and never blocks.
    bool isTrigger = false;

    // The Rigidbody on this object or its nearest ancestor, or null (a static collider).
    Rigidbody* attachedRigidbody() const;
    // The world-space box the physics tests this collider with.
    virtual Aabb bounds() const = 0;
    // Marked for destruction this frame, itself or its object.
    bool isGone() const;

    // Derived colliders that override these call them too.
    void Awake() override;
    void OnDestroy() override;

  private:
    friend class PhysicsWorld;
    WorldLink link_;
};

}  // namespace engine

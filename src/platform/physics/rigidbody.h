// A body the physics moves each fixed step: velocity, gravity, and a kinematic switch for
// bodies that code moves. No mass, forces or rotation; it stops only against static solids.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/physics/world_link.h"

namespace engine {

class Rigidbody : public Component {
  public:
    Rigidbody() = default;
    Rigidbody(const Rigidbody&) = default;
    ~Rigidbody() override;

    Vec3 velocity{};
    bool useGravity = true;
    // Not moved by the physics; its colliders count as static solids for moving bodies.
    // A disabled body is held still the same way, and its colliders stay attached to it.
    bool isKinematic = false;

    // Derived bodies that override these call them too.
    void Awake() override;
    void OnDestroy() override;

  private:
    friend class PhysicsWorld;
    WorldLink link_;
};

}  // namespace engine

// A box volume in its object's local space: center and size, scaled with the object.
// Always axis-aligned in the world: the object's rotation turns the center, not the box.
#pragma once

#include "platform/core/math.h"
#include "platform/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
  public:
    Vec3 center{};
    Vec3 size{1, 1, 1};

    Aabb bounds() const override;
};

}  // namespace engine

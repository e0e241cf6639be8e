// What the physics world knows of one registered collider during one fixed step.
// Filled at the start of the step; it owns nothing and outlives nothing.
#pragma once

#include "platform/core/aabb.h"

namespace engine {

class Collider;

struct ColliderProxy {
    Aabb box;
    Collider* collider = nullptr;
    int body = -1;  // slot in the world's body list; -1 for a static collider
    int layer = 0;
    bool live = false;  // enabled, on an active object, not marked for destruction
    bool trigger = false;
    bool moving = false;  // its body is moved by the physics (enabled, not kinematic)
};

}  // namespace engine

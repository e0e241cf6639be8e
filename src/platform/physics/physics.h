// The physics settings game code reaches: gravity and which layers collide, on the current
// engine's world. Queries (ray casts, overlap tests) are not offered.
#pragma once

#include "platform/core/math.h"

namespace engine {

struct Physics {
    static Vec3 gravity();
    static void SetGravity(Vec3 g);
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
};

}  // namespace engine

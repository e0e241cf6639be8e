// How far a moving box must go to leave a fixed one: the axis of least penetration.
// Boxes only; it knows nothing of bodies, velocities or layers.
#pragma once

#include "platform/core/aabb.h"

namespace engine {

// The shortest one-axis move that separates `moving` from `fixed`, or zero when they do not
// overlap with depth (touching faces are resting, not penetrating). Ties favour y, then x,
// so a box landing on a corner settles on top rather than sliding off the side.
Vec3 PushOut(const Aabb& moving, const Aabb& fixed);

// The volume two boxes share, or 0.
float OverlapVolume(const Aabb& a, const Aabb& b);

}  // namespace engine

#include "platform/physics/box_collider.h"

#include <cmath>

#include "platform/core/transform.h"

namespace engine {

Aabb BoxCollider::bounds() const {
    const Transform& t = transform();
    const Vec3 scale = t.lossyScale();
    // A mirrored object (negative scale) still has a box of positive size.
    const Vec3 worldSize{std::fabs(size.x * scale.x), std::fabs(size.y * scale.y),
                         std::fabs(size.z * scale.z)};
    return Aabb::FromCenterSize(t.TransformPoint(center), worldSize);
}

}  // namespace engine

// An axis-aligned box in world space, as min and max corners: colliders are tested with it
// and renderers report their extent in it.
// No rotation and no volume queries beyond what overlap tests and push-outs need.
#pragma once

#include "platform/core/math.h"

namespace engine {

struct Aabb {
    Vec3 min{};
    Vec3 max{};

    static Aabb FromCenterSize(Vec3 center, Vec3 size) {
        const Vec3 half = size * 0.5f;
        return {center - half, center + half};
    }

    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 size() const { return max - min; }
    Vec3 extents() const { return size() * 0.5f; }

    bool Contains(Vec3 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z &&
               p.z <= max.z;
    }
    // Boxes that only share a face (or come within slop of it) count as intersecting.
    bool Intersects(const Aabb& o, float slop = 0) const {
        return min.x <= o.max.x + slop && o.min.x <= max.x + slop && min.y <= o.max.y + slop &&
               o.min.y <= max.y + slop && min.z <= o.max.z + slop && o.min.z <= max.z + slop;
    }
    Aabb Translated(Vec3 d) const { return {min + d, max + d}; }

    // Component `axis` (0 = x, 1 = y, 2 = z) of a vector, for code that loops over axes.
    static float Along(Vec3 v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }
    static void SetAlong(Vec3& v, int axis, float value) {
        (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = value;
    }
};

}  // namespace engine

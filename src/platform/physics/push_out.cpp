/*
 * Measures two boxes' overlap one axis at a time, from the distance between opposite faces, and
 * stops at the first axis without depth.
 */
#include "platform/physics/push_out.h"

#include <algorithm>
#include <cmath>

namespace engine {

Vec3 PushOut(const Aabb& moving, const Aabb& fixed) {
    constexpr int axes[3] = {1, 0, 2};
    int bestAxis = -1;
    float best = 0;
    for (int axis : axes) {
        // Moving 0..2 against fixed 1.5..4 gives up 4 and down 0.5, so the move is -0.5.
        const float up = Aabb::Along(fixed.max, axis) - Aabb::Along(moving.min, axis);
        const float down = Aabb::Along(moving.max, axis) - Aabb::Along(fixed.min, axis);
        if (up <= 0 || down <= 0) return {};
        const float move = up < down ? up : -down;
        // Only a strictly smaller move replaces the best, so the order of `axes` settles ties.
        if (bestAxis < 0 || std::fabs(move) < std::fabs(best)) {
            bestAxis = axis;
            best = move;
        }
    }
    Vec3 push{};
    Aabb::SetAlong(push, bestAxis, best);
    return push;
}

float OverlapVolume(const Aabb& a, const Aabb& b) {
    float volume = 1;
    for (int axis = 0; axis < 3; ++axis) {
        const float lo = std::max(Aabb::Along(a.min, axis), Aabb::Along(b.min, axis));
        const float hi = std::min(Aabb::Along(a.max, axis), Aabb::Along(b.max, axis));
        if (hi <= lo) return 0;
        volume *= hi - lo;
    }
    return volume;
}

}  // namespace engine

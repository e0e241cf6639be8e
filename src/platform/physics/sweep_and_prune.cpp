#include "platform/physics/sweep_and_prune.h"

#include <algorithm>
#include <limits>

namespace engine {

float SweepAndPrune::Key(const ColliderProxy& p) const {
    return p.live ? Aabb::Along(p.box.min, axis_) : std::numeric_limits<float>::max();
}

void SweepAndPrune::Sort(const std::vector<ColliderProxy>& proxies) {
    // Sweep along the axis the live boxes spread most on: a road runs along one axis, and
    // sweeping across the lanes would pair nearly everything.
    double sum[3] = {0, 0, 0};
    double sumSq[3] = {0, 0, 0};
    int live = 0;
    for (const ColliderProxy& p : proxies) {
        if (!p.live) continue;
        ++live;
        const Vec3 c = p.box.center();
        for (int axis = 0; axis < 3; ++axis) {
            const double v = Aabb::Along(c, axis);
            sum[axis] += v;
            sumSq[axis] += v * v;
        }
    }
    if (live > 1) {
        double spread[3];
        int widest = 0;
        for (int axis = 0; axis < 3; ++axis) {
            spread[axis] = sumSq[axis] - sum[axis] * sum[axis] / live;
            if (spread[axis] > spread[widest]) widest = axis;
        }
        // Switch only for a clear winner, so two similar spreads do not re-sort every step.
        if (widest != axis_ && spread[widest] > 1.5 * spread[axis_]) {
            axis_ = widest;
            dirty_ = true;
        }
    }

    const auto byKey = [&](std::uint32_t i, std::uint32_t j) {
        return Key(proxies[i]) < Key(proxies[j]);
    };
    if (dirty_ || order_.size() != proxies.size()) {
        order_.resize(proxies.size());
        for (std::size_t i = 0; i < order_.size(); ++i)
            order_[i] = static_cast<std::uint32_t>(i);
        std::sort(order_.begin(), order_.end(), byKey);
        dirty_ = false;
        return;
    }
    for (std::size_t i = 1; i < order_.size(); ++i) {
        const std::uint32_t moving = order_[i];
        const float key = Key(proxies[moving]);
        std::size_t j = i;
        while (j > 0 && Key(proxies[order_[j - 1]]) > key) {
            order_[j] = order_[j - 1];
            --j;
        }
        order_[j] = moving;
    }
}

}  // namespace engine

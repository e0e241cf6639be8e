// The broad phase: finds the pairs of collider boxes that intersect by sorting them along
// the axis they spread most on and sweeping. Which pairs matter is the caller's business.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/physics/collider_proxy.h"

namespace engine {

class SweepAndPrune {
  public:
    // The proxy list changed in length or order: sort from scratch next time.
    void Invalidate() { dirty_ = true; }
    // Little moves between steps, so an insertion sort over last step's order is near linear.
    void Sort(const std::vector<ColliderProxy>& proxies);

    // Calls fn(i, j) once for every pair of live proxies whose boxes intersect within slop.
    template <typename Fn>
    void ForEachOverlap(const std::vector<ColliderProxy>& proxies, float slop, Fn&& fn) const;

    int axis() const { return axis_; }

  private:
    float Key(const ColliderProxy& p) const;

    std::vector<std::uint32_t> order_;
    int axis_ = 0;
    bool dirty_ = true;
};

template <typename Fn>
void SweepAndPrune::ForEachOverlap(const std::vector<ColliderProxy>& proxies, float slop,
                                   Fn&& fn) const {
    const std::size_t n = order_.size();
    for (std::size_t a = 0; a < n; ++a) {
        const ColliderProxy& pa = proxies[order_[a]];
        if (!pa.live) break;  // the dead sort last
        const float reach = Aabb::Along(pa.box.max, axis_) + slop;
        for (std::size_t b = a + 1; b < n; ++b) {
            const ColliderProxy& pb = proxies[order_[b]];
            if (!pb.live || Aabb::Along(pb.box.min, axis_) > reach) break;
            if (pa.box.Intersects(pb.box, slop)) fn(order_[a], order_[b]);
        }
    }
}

}  // namespace engine

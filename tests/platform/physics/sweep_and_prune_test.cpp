// The broad phase against a brute-force check: the same overlapping pairs, step after step,
// as boxes move, appear, vanish and spread along another axis.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

#include "platform/physics/sweep_and_prune.h"

namespace {

using engine::Aabb;
using engine::ColliderProxy;
using engine::SweepAndPrune;
using engine::Vec3;
using PairList = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

PairList BruteForce(const std::vector<ColliderProxy>& proxies, float slop) {
    PairList out;
    for (std::uint32_t i = 0; i < proxies.size(); ++i)
        for (std::uint32_t j = i + 1; j < proxies.size(); ++j)
            if (proxies[i].live && proxies[j].live &&
                proxies[i].box.Intersects(proxies[j].box, slop))
                out.emplace_back(i, j);
    return out;
}

PairList Swept(SweepAndPrune& sap, const std::vector<ColliderProxy>& proxies, float slop) {
    sap.Sort(proxies);
    PairList out;
    sap.ForEachOverlap(proxies, slop, [&](std::uint32_t i, std::uint32_t j) {
        out.emplace_back(std::min(i, j), std::max(i, j));
    });
    std::sort(out.begin(), out.end());
    const auto unique = std::adjacent_find(out.begin(), out.end()) == out.end();
    EXPECT_TRUE(unique) << "a pair was reported twice";
    return out;
}

TEST(SweepAndPrune, FindsExactlyThePairsABruteForceCheckFinds) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> unit(0, 1);
    std::vector<ColliderProxy> proxies(120);
    Vec3 spread{4, 1, 60};  // four lanes along a long road
    const auto place = [&](ColliderProxy& p) {
        const Vec3 c{unit(rng) * spread.x, unit(rng) * spread.y, unit(rng) * spread.z};
        const Vec3 s{0.2f + unit(rng), 0.2f + unit(rng), 0.2f + unit(rng) * 2};
        p.box = Aabb::FromCenterSize(c, s);
        p.live = unit(rng) > 0.1f;
    };
    for (ColliderProxy& p : proxies)
        place(p);
    // One long box under everything, like the road.
    proxies[5].box = {{-1, -1, -1}, {5, 0.1f, 61}};
    proxies[5].live = true;
    // Two boxes exactly face to face: touching counts.
    proxies[6].box = {{10, 10, 10}, {11, 11, 11}};
    proxies[7].box = {{11, 10, 10}, {12, 11, 11}};
    proxies[6].live = proxies[7].live = true;

    SweepAndPrune sap;
    for (int step = 0; step < 60; ++step) {
        SCOPED_TRACE(step);
        if (step == 30) spread = {60, 1, 4};  // the boxes now spread along x instead
        for (std::size_t i = 8; i < proxies.size(); ++i) {
            ColliderProxy& p = proxies[i];
            if (unit(rng) < 0.05f) {
                place(p);  // jumps somewhere else, or comes and goes
            } else {
                const float dz = (unit(rng) - 0.5f) * 0.6f;
                p.box = p.box.Translated({0, 0, step < 30 ? dz : 0});
                p.box = p.box.Translated({step < 30 ? 0 : dz, 0, 0});
            }
        }
        if (step == 45) proxies.resize(90);  // colliders left; the caller says so
        if (step == 45) sap.Invalidate();
        ASSERT_EQ(Swept(sap, proxies, 1e-4f), BruteForce(proxies, 1e-4f));
    }
    EXPECT_EQ(sap.axis(), 0);
}

}  // namespace

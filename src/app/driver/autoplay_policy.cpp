#include "app/driver/autoplay_policy.h"

#include <algorithm>
#include <optional>
#include <tuple>
#include <vector>

#include "content/ride_layout.h"
#include "platform/core/time.h"
#include "ride/beetle_controller.h"

namespace beetle {

namespace {

constexpr int WayCount = BeetleController::LastWayIndex + 1;

// A way `steps` over in direction `dir` that the car can reach before anything in the ways
// on the path (the target included) reaches it.
struct Route {
    int target = 0;
    int dir = 0;
    int steps = 0;
};

// Every way passed on the way there stays clear until the car has slid on past it, and the
// target stays clear for `targetClearSeconds`.
bool Clear(const RoadAhead& road, const PolicyTiming& t, int dir, int steps,
           float targetClearSeconds) {
    for (int i = 1; i < steps; ++i) {
        const float leaveAt = static_cast<float>(i + 1) * t.stepSeconds() + t.marginSeconds;
        if (road.ways[static_cast<std::size_t>(road.way + i * dir)].threatSeconds <= leaveAt)
            return false;
    }
    const int target = road.way + steps * dir;
    return road.ways[static_cast<std::size_t>(target)].threatSeconds > targetClearSeconds;
}

std::vector<Route> Routes(const RoadAhead& road) {
    std::vector<Route> routes;
    for (int dir : {-1, 1})
        for (int steps = 1; road.way + steps * dir >= 0 && road.way + steps * dir < WayCount;
             ++steps)
            routes.push_back({road.way + steps * dir, dir, steps});
    return routes;
}

Swipe Toward(int dir) {
    return dir < 0 ? Swipe::Left : Swipe::Right;
}

bool PickUpSoon(const WayAhead& way, const PolicyTiming& t, int steps) {
    const float arrive = static_cast<float>(steps) * t.stepSeconds() + t.marginSeconds;
    return way.pickUpSeconds >= arrive && way.pickUpSeconds <= t.pickUpLookAheadSeconds;
}

// Out of the way of the car ahead: the nearest free way, one with a pick-up coming first,
// then the one that stays clear longest; left before right when all else is equal.
std::optional<Route> Escape(const RoadAhead& road, const PolicyTiming& t) {
    // The way index changes when the drag is heard, so that is when the car must be out.
    if (road.ways[static_cast<std::size_t>(road.way)].threatSeconds <=
        t.gestureSeconds + t.marginSeconds)
        return std::nullopt;
    std::optional<Route> best;
    auto rank = [&](const Route& r) {
        const WayAhead& w = road.ways[static_cast<std::size_t>(r.target)];
        return std::make_tuple(r.steps, PickUpSoon(w, t, r.steps) ? 0 : 1,
                               -std::min(w.threatSeconds, 1e6f), r.target);
    };
    for (const Route& r : Routes(road)) {
        if (!Clear(road, t, r.dir, r.steps, t.horizonSeconds())) continue;
        if (!best || rank(r) < rank(*best)) best = r;
    }
    return best;
}

// The soonest pick-up the car can reach without meeting an enemy car on the way.
std::optional<Route> PickUp(const RoadAhead& road, const PolicyTiming& t) {
    if (PickUpSoon(road.ways[static_cast<std::size_t>(road.way)], t, 0)) return std::nullopt;
    std::optional<Route> best;
    auto rank = [&](const Route& r) {
        return std::make_tuple(road.ways[static_cast<std::size_t>(r.target)].pickUpSeconds, r.steps,
                               r.target);
    };
    for (const Route& r : Routes(road)) {
        if (!PickUpSoon(road.ways[static_cast<std::size_t>(r.target)], t, r.steps)) continue;
        if (!Clear(road, t, r.dir, r.steps, t.horizonSeconds())) continue;
        if (!best || rank(r) < rank(*best)) best = r;
    }
    return best;
}

}  // namespace

PolicyTiming TimingFor(double frameSeconds, int gestureFrames) {
    PolicyTiming t;
    const double frame = std::clamp(frameSeconds, 0.0, engine::MaxDeltaTime);
    t.gestureSeconds = static_cast<float>(frame * gestureFrames);
    t.slideSeconds = BeetleController::MoveDuration;
    t.jumpSeconds = layout::JumpSeconds;
    // Frame-rate rounding: a decision can come up to a frame late.
    t.marginSeconds = std::max(0.05f, static_cast<float>(frame));
    return t;
}

Swipe ChooseSwipe(const RoadAhead& road, const PolicyTiming& t) {
    if (!road.ride || !road.grounded) return Swipe::None;
    const WayAhead& here = road.ways[static_cast<std::size_t>(road.way)];
    if (here.threatSeconds <= t.horizonSeconds()) {
        if (const auto route = Escape(road, t)) return Toward(route->dir);
        // No way out: be at the top of the jump as the car ahead passes under.
        if (here.threatCentreSeconds <= t.gestureSeconds + t.jumpSeconds / 2) return Swipe::Up;
        return Swipe::None;
    }
    if (const auto route = PickUp(road, t)) return Toward(route->dir);
    return Swipe::None;
}

}  // namespace beetle

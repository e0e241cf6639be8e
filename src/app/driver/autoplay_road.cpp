/*
 * Turns the live scene into times. It measures the extents of the car and the objects along z, and
 * Meet converts distance and closing speed into seconds until contact. LookAtRoad keeps the
 * smallest time per way, separately for enemy cars and pick-ups. A way without such an object
 * stays at Never, so times can be compared without a check for an empty way.
 */
#include "app/driver/autoplay_road.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "ride/beetle_controller.h"
#include "ride/collectible.h"
#include "ride/moveable.h"

namespace beetle {

namespace {

struct Span {
    float near = 0, far = 0;
};

// The object's extent along the road, from its own volume or one below it; none: harmless.
bool VolumeSpan(const engine::Component& c, Span& out) {
    const engine::Collider* box = c.GetComponent<engine::Collider>();
    if (!box) box = c.GetComponentInChildren<engine::Collider>();
    if (!box) return false;
    const engine::Aabb b = box->bounds();
    out = {b.min.z, b.max.z};
    return true;
}

bool ValidWay(int way) {
    return way >= 0 && way <= BeetleController::LastWayIndex;
}

}  // namespace

// With the car at 0 to 2, an object at 10 to 12 and a closing speed of 5, the gap of 8 gives a
// touch at 1.6 seconds and the centre gap of 10 gives 2 seconds. If the spans are apart and the
// distance does not shrink, both times stay Never.
Meeting Meet(float carNear, float carFar, float objectNear, float objectFar, float closing) {
    const float centreGap = (objectNear + objectFar - carNear - carFar) / 2;
    // Ahead and closing in, or behind and catching up.
    const bool approaching = closing != 0 && (centreGap > 0) == (closing > 0);
    Meeting m;
    if (objectNear <= carFar && carNear <= objectFar) {
        m.touchSeconds = 0;
        // Zero also stands for centres that are drawing apart or keeping their distance while the
        // spans still overlap.
        m.centreSeconds = approaching ? centreGap / closing : 0;
        return m;
    }
    if (!approaching) return m;
    const float gap = objectNear > carFar ? objectNear - carFar : carNear - objectFar;
    m.touchSeconds = gap / std::fabs(closing);
    // For an object catching up from behind both values are negative, so the quotient is a
    // positive time.
    m.centreSeconds = centreGap / closing;
    return m;
}

RoadAhead LookAtRoad(const engine::Engine& engine) {
    RoadAhead road;
    const BeetleController* car = BeetleController::Instance().get();
    if (!car || !car->isActiveAndEnabled()) return road;
    road.ride = true;
    road.way = std::clamp(car->GetCurrentWayIndex(), 0, BeetleController::LastWayIndex);
    road.grounded = car->IsGrounded();
    road.speed = car->GetBeetleSpeed();
    Span self;
    if (!VolumeSpan(*car, self)) {
        // A car without a volume counts as a point at its position.
        const float z = car->transform().position().z;
        self = {z, z};
    }

    for (const Moveable* m : engine.FindObjectsOfExactType<Moveable>()) {
        // Only enemy cars crash the car; the finish line rides along harmlessly.
        if (!m->hasVelocity || m->name() == "FinishLine" || !ValidWay(m->wayIndex)) continue;
        Span span;
        if (!VolumeSpan(*m, span)) continue;
        // Only the difference in speed closes the gap to an enemy car. When the car is slower than
        // they are, the value is negative and a car behind becomes the threat. Pick-ups below are
        // met at the car's full speed, as objects that stand still.
        const Meeting meet = Meet(self.near, self.far, span.near, span.far,
                                  road.speed - BeetleController::EnemyCarSpeed);
        WayAhead& way = road.ways[static_cast<std::size_t>(m->wayIndex)];
        // Both times are taken from the same enemy car, so the centre time belongs to the car that
        // touches first.
        if (meet.touchSeconds < way.threatSeconds) {
            way.threatSeconds = meet.touchSeconds;
            way.threatCentreSeconds = meet.centreSeconds;
        }
    }
    for (const Collectible* c : engine.FindObjectsOfExactType<Collectible>()) {
        if (!ValidWay(c->GetWayIndex())) continue;
        Span span;
        if (!VolumeSpan(*c, span)) continue;
        const Meeting meet = Meet(self.near, self.far, span.near, span.far, road.speed);
        WayAhead& way = road.ways[static_cast<std::size_t>(c->GetWayIndex())];
        way.pickUpSeconds = std::min(way.pickUpSeconds, meet.touchSeconds);
    }
    return road;
}

}  // namespace beetle

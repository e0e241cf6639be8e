// Places traffic and pick-ups on the road ahead of the car. For now only what the car asks of
// it: how far back the last enemy car is, and the request for the next group (ignored yet).
// Reached through the car's field, not shared; it places nothing yet.
#pragma once

#include "platform/core/component.h"

namespace beetle {

class Spawner : public engine::Component {
  public:
    // After the level manager, whose Start sets up the level this one spawns for.
    static constexpr int ExecutionOrder = -10;
    // The distance reported while no enemy car has been placed: far enough to ask for more.
    static constexpr float NoCarDistance = 10000;

    Spawner() = default;
    Spawner(const Spawner&) = default;

    // Virtual so that rides in tests can stand a spawner of their own in its place.
    virtual float GetLastSpawnedCarDistance() const { return NoCarDistance; }
    virtual void LastEnemyCarIsCloseEnough() {}
};

}  // namespace beetle

// What the autoplay driver sees of the ride: the car's way, speed and footing, and per way
// how soon the nearest enemy car meets the car and how soon the nearest pick-up reaches it.
// It only looks: it decides nothing and touches no object.
#pragma once

#include <array>
#include <limits>

namespace engine {
class Engine;
}

namespace beetle {

inline constexpr float Never = std::numeric_limits<float>::infinity();

struct WayAhead {
    // Seconds until the nearest enemy car in this way first touches the car along the road
    // (0 while they overlap), and until its centre passes the car's centre.
    float threatSeconds = Never;
    float threatCentreSeconds = Never;
    // Seconds until the nearest pick-up in this way first touches the car (0 while alongside).
    float pickUpSeconds = Never;
};

struct RoadAhead {
    bool ride = false;  // false without a car: nothing else is filled in
    int way = 0;
    bool grounded = false;
    float speed = 0;
    std::array<WayAhead, 4> ways{};
};

// Reads the live car, enemy cars and pick-ups. Finish lines, roadside objects and anything
// without a volume are harmless and left out.
RoadAhead LookAtRoad(const engine::Engine& engine);

// When two spans along the road, one moving toward the other at `closing` units per second
// (negative: apart, or from behind), first touch and when their centres pass.
struct Meeting {
    float touchSeconds = Never;
    float centreSeconds = Never;
};
Meeting Meet(float carNear, float carFar, float objectNear, float objectFar, float closing);

}  // namespace beetle

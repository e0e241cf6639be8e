// Which physics world a body or collider is registered with, if any.
// A copy starts unregistered, so a cloned component registers on its own Awake.
#pragma once

namespace engine {

class PhysicsWorld;

class WorldLink {
  public:
    WorldLink() = default;
    WorldLink(const WorldLink&) {}
    WorldLink& operator=(const WorldLink&) { return *this; }

    // The world outlives every component (the engine owns both), so a plain pointer is safe.
    PhysicsWorld* world = nullptr;
};

}  // namespace engine

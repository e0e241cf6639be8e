#include "platform/physics/physics_world.h"

namespace engine {

void PhysicsWorld::Simulate(float delta) {
    accumulator_ += delta;
}

}  // namespace engine

/*
 * Passes gravity and layer-collision settings straight to the current engine's physics world, so
 * which world is read or changed depends on the engine current at the call.
 */
#include "platform/physics/physics.h"

#include "platform/core/engine.h"

namespace engine {

Vec3 Physics::gravity() {
    return Engine::Current().physics().gravity;
}

void Physics::SetGravity(Vec3 g) {
    Engine::Current().physics().gravity = g;
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    Engine::Current().physics().IgnoreLayerCollision(a, b, ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    return Engine::Current().physics().GetIgnoreLayerCollision(a, b);
}

}  // namespace engine

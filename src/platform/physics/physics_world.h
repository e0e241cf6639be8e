// The scene's physics: fixed steps inside the variable frame, bodies, box volumes, contacts
// and trigger enter/stay/exit reports.
#pragma once

#include "platform/core/math.h"

namespace engine {

class PhysicsWorld {
  public:
    // Step 4 of the frame: accumulates the scaled delta and runs the fixed steps it covers.
    void Simulate(float delta);

    Vec3 gravity{0, -9.81f, 0};
    float fixedDeltaTime = 0.02f;
    int maxStepsPerFrame = 8;

  private:
    float accumulator_ = 0;
};

}  // namespace engine

#include "ride/ground_check.h"

#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/layers.h"

namespace beetle {

void GroundCheck::Validate(engine::AuthoringCheck& check) const {
    check.Expect(groundLayerMax != 0, "groundLayerMax", "names no ground layer");
}

bool GroundCheck::IsGround(const engine::Collider& other) const {
    return engine::LayerMask::Contains(groundLayerMax, other.gameObject().layer);
}

// Only ground contacts decide: diamonds and cars pass through the check while the wheels
// stay on the road, and must not make the car airborne for a step.
void GroundCheck::OnTriggerStay(engine::Collider& other) {
    if (IsGround(other)) _isGrounded = true;
}

void GroundCheck::OnTriggerExit(engine::Collider& other) {
    if (IsGround(other)) _isGrounded = false;
}

}  // namespace beetle

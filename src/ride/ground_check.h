// The small trigger under the car that tells whether its wheels are on the road: grounded
// while it stays on a collider of a ground layer. It moves nothing and decides no jumps.
#pragma once

#include "platform/core/authoring_check.h"
#include "platform/core/component.h"

namespace beetle {

class GroundCheck : public engine::Component {
  public:
    // The ground layers, as a layer mask (set in the scene).
    int groundLayerMax = 0;

    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void Validate(engine::AuthoringCheck& check) const override;
    bool IsGrounded() const { return _isGrounded; }

  private:
    bool IsGround(const engine::Collider& other) const;

    bool _isGrounded = false;
};

}  // namespace beetle

// A pick-up on the road (a diamond or a clock): when the car touches it, it tells the point
// or time manager and goes. Its drive along the road is its Moveable's work, not this one's.
#pragma once

#include "platform/core/authoring_check.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/render/sprite_renderer.h"
#include "ride/collectible_type.h"

namespace beetle {

class Collectible : public engine::Component {
  public:
    CollectibleType type = CollectibleType::DiamondRed;

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void Validate(engine::AuthoringCheck& check) const override;
    void SetWayIndex(int way) { _wayIndex = way; }
    int GetWayIndex() const { return _wayIndex; }

  private:
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
    int _wayIndex = 0;
};

}  // namespace beetle

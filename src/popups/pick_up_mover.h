// A flying pick-up icon: cloned into the counter it flies to, it flies once to the target and
// tells the counter on arrival, then destroys itself. For now it flies straight in 0.5 s of
// real time; the curved flight comes with the popups.
#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/sprite.h"
#include "ride/collectible_type.h"

namespace beetle {

class PickUpMover : public engine::Component {
  public:
    enum class FlyDirection { Left = 0, Right = 1, Both = 2 };

    void Prepare(CollectibleType collectibleType, std::shared_ptr<const engine::Sprite> sprite,
                 engine::Vec2 startPos, engine::Vec2 targetPos, bool forScoreAnimation,
                 FlyDirection flyDirection);
    void Update() override;

    bool isMoving() const { return _isMoving; }

  private:
    void Arrived();

    CollectibleType _collectibleType = CollectibleType::DiamondRed;
    engine::Vec2 _start;
    engine::Vec2 _target;
    float _elapsed = 0;
    bool _isMoving = false;
    bool _forScoreAnimation = false;
};

}  // namespace beetle

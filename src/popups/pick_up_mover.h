// A flying pick-up icon: cloned into the counter it flies to, it flies once along a curve that
// bows sideways at random, shrinks a little near the end, tells the counter when it is within
// reach and then destroys itself. It flies in real time, so it lands while the ride is paused.
// It is never reused, and the one who launches it keeps no reference.
#pragma once

#include <array>
#include <memory>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/render/sprite.h"
#include "platform/ui/image.h"
#include "ride/collectible_type.h"

namespace beetle {

class PickUpMover : public engine::Component {
  public:
    // The side to which the curve's middle may bow.
    enum class FlyDirection { Left = 0, Right = 1, Both = 2 };

    // Advance of the curve parameter per real second: the curve is done in half a second.
    static constexpr float Speed = 2.0f;
    // Within this many units of the target the icon has arrived.
    static constexpr float ArrivalDistance = 10.0f;
    // The farthest the curve's middle bows to either side.
    static constexpr float BowReach = 400.0f;
    // The icon never shrinks below this share of its size.
    static constexpr float MinScale = 0.8f;

    struct Range {
        float min;
        float max;
    };

    void Awake() override;
    // Its image.
    void Validate(engine::AuthoringCheck& check) const override;
    void Update() override;
    // Arrival is looked for after every update of the frame.
    void LateUpdate() override;

    // Right after the clone is made as a child of the target: positions are in the target's
    // local space, so the target is normally its pivot (0, 0).
    void Prepare(CollectibleType collectibleType, std::shared_ptr<const engine::Sprite> sprite,
                 engine::Vec2 startPos, engine::Vec2 targetPos, bool forScoreAnimation,
                 FlyDirection flyDirection);

    bool isMoving() const { return _isMoving; }
    // Start, middle (bowed) and target of the curve.
    const std::array<engine::Vec2, 3>& pathPoints() const { return _pathPoints; }

    // Sideways offsets the middle may take; both ends possible.
    static Range BowRange(FlyDirection direction);
    // The point of the quadratic curve through the three points at t (held to 0..1).
    static engine::Vec2 PointOnCurve(const std::array<engine::Vec2, 3>& points, float t);
    // Uniform scale for the distance left: the share of the start distance, never below
    // MinScale (so it may grow while the curve swings away from the target).
    static float ScaleFor(float distanceToTarget, float startDistanceToTarget);

  private:
    void Arrived();

    engine::Ref<engine::Image> _image;
    engine::Vec3 _targetPosition;
    float _distanceToTarget = 0;
    float _startDistanceToTarget = 0;
    bool _isMoving = false;
    CollectibleType _collectibleType = CollectibleType::DiamondRed;
    float _count = 0;
    std::array<engine::Vec2, 3> _pathPoints{};
    bool _forScoreAnimation = false;
};

}  // namespace beetle

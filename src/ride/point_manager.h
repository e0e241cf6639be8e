// The ride's diamond count: one tally per colour of the diamonds the car picked up.
// Shared instance of the ride scene. No points, display or flying diamonds yet.
#pragma once

#include <array>
#include <memory>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/render/sprite.h"
#include "ride/collectible_type.h"

namespace beetle {

class PointManager : public engine::Component {
  public:
    static engine::Ref<PointManager> Instance;
    static void ResetStatics();

    void Awake() override;

    // A diamond reached the car; a type that is no diamond is not counted.
    void DiamondCollected(CollectibleType type, std::shared_ptr<const engine::Sprite> sprite,
                          engine::Vec3 position, int wayIndex);
    int GetDiamondCount(CollectibleType type) const;

  private:
    std::array<int, DiamondColourCount> _diamonds{};
};

}  // namespace beetle

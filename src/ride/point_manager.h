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
#include "ride/diamond_counts.h"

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
    // What the level controller and the icons call; points and the multiplier are to come.
    int GetPoints() const { return 0; }
    int GetMultiplier() const { return 1; }
    const DiamondCounts& GetMultipliers() const { return _multipliers; }
    void AnimateMultiplierText() {}

  private:
    DiamondCounts _multipliers;
    std::array<int, DiamondColourCount> _diamonds{};
};

}  // namespace beetle

// The scenery behind the road: ten terrain sets and three skies, each sky with a tint that
// blends into the tinted sprites and the road. (Only the level controller's call, for now.)
#pragma once

#include "platform/core/component.h"

namespace beetle {

class BackgroundManager : public engine::Component {
  public:
    static constexpr int SkyCount = 3;
    static constexpr int TerrainCount = 10;

    void SetBackground(int terrainNumber, int skyNumber);
};

}  // namespace beetle

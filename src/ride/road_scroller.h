// Makes the road surface seem to rush past: scrolls the road texture at a rate that follows
// the car's speed, in game time (a pause freezes it), and tints the road.
// The road itself never moves.
#pragma once

#include "platform/core/authoring_check.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/render/renderer.h"

namespace beetle {

class RoadScroller : public engine::Component {
  public:
    // Texture lengths per world unit of speed, over the road's length.
    static constexpr float UvPerSpeed = 30;

    void Start() override;
    void Update() override;
    void Validate(engine::AuthoringCheck& check) const override;

    void BeetleSpeedChanged(float beetleSpeed, float enemyCarSpeed);
    void UpdateUvSpeed(float beetleSpeed);
    void SetAlbedoColor(engine::Color color);
    float GetUvSpeed() const { return _speedUv; }

  private:
    engine::Renderer& FindRenderer();

    engine::Ref<engine::Renderer> _renderer;
    float _rendererLength = 0;
    float _speedUv = 0;
};

}  // namespace beetle

// The scenery behind the road: ten terrain sets and three skies, each sky with a tint that
// blends into every sprite drawn with the tinted material and into the road; plus a short
// fade-in of the terrain. It never chooses the indices: the level controller does.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/core/authoring_check.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/render/material.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/routine/routine.h"
#include "ride/road_scroller.h"

namespace beetle {

class BackgroundManager : public engine::Component {
  public:
    static constexpr int SkyCount = 3;
    static constexpr int TerrainCount = 10;
    // Seconds of game time a tint blend runs.
    static constexpr float TintDuration = 5;
    // The terrain fade-in: alpha steps of a fifth, this far apart in game time.
    static constexpr int FadeSteps = 5;
    static constexpr float FadeStepSeconds = 0.05f;

    // Set in the scene.
    std::vector<std::shared_ptr<const engine::Sprite>> skies;     // SkyCount entries
    std::vector<std::shared_ptr<const engine::Sprite>> terrains;  // TerrainCount entries
    // The land beside the road takes its terrain's ground colour (snow under the snowy set).
    std::vector<engine::Color> landColors;  // TerrainCount entries
    std::shared_ptr<engine::Material> landMaterial;
    engine::Ref<engine::SpriteRenderer> skyCenter, skyRight, skyLeft;
    engine::Ref<engine::SpriteRenderer> terrainCenter, terrainRight, terrainLeft;
    engine::Ref<RoadScroller> roadScroller;
    // Shared by every sprite that takes the tint, so one colour write tints them all.
    std::shared_ptr<engine::Material> tintedSpriteMaterial;

    void Awake() override;
    void Validate(engine::AuthoringCheck& check) const override;

    // Shows the terrain at once and starts the sky's tint.
    void SetBackground(int terrainNumber, int skyNumber);
    // Fades the terrain in over a quarter of a second.
    void StartFading();

  private:
    void ChangeTerrain(int number);
    void ChangeSky(int number);
    void TintTheWorld(int number);
    void TintSprites(engine::Color color);
    engine::Routine StartTintAnimation(engine::Color color);
    engine::Routine FadeIn();
    void ApplyTint(engine::Color color);
    void TintLand(engine::Color tint);

    static constexpr std::array<engine::Color, SkyCount> _tintColors{
        engine::Color::FromBytes(255, 255, 255, 255),
        engine::Color::FromBytes(241, 154, 112, 255),
        engine::Color::FromBytes(122, 115, 188, 255),
    };

    engine::Color _endColor = engine::Color::White();
    engine::Color _landColor = engine::Color::White();
};

}  // namespace beetle

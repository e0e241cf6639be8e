#include "ride/background_manager.h"

#include "platform/core/time.h"

namespace beetle {

using engine::Color;

namespace {

template <typename T>
bool InRange(const std::vector<T>& items, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < items.size();
}

}  // namespace

void BackgroundManager::Awake() {
    // Level 1 has no tint: the scene may have authored the shared material in any colour.
    tintedSpriteMaterial->color = Color::White();
    // The land starts as terrain 0's; what is missing is left for the scene's check to name.
    if (!landColors.empty()) _landColor = landColors.front();
    if (landMaterial) landMaterial->color = _landColor;
}

void BackgroundManager::Validate(engine::AuthoringCheck& check) const {
    check.RequireEach(skies, "skies");
    check.Expect(skies.size() == SkyCount, "skies", "needs one picture per sky");
    check.RequireEach(terrains, "terrains");
    check.Expect(terrains.size() == TerrainCount, "terrains", "needs one picture per terrain");
    check.Require(skyCenter, "skyCenter");
    check.Require(skyRight, "skyRight");
    check.Require(skyLeft, "skyLeft");
    check.Require(terrainCenter, "terrainCenter");
    check.Require(terrainRight, "terrainRight");
    check.Require(terrainLeft, "terrainLeft");
    check.Require(roadScroller, "roadScroller");
    check.Require(tintedSpriteMaterial, "tintedSpriteMaterial");
    check.Expect(landColors.size() == TerrainCount, "landColors", "needs one colour per terrain");
    check.Require(landMaterial, "landMaterial");
}

void BackgroundManager::SetBackground(int terrainNumber, int skyNumber) {
    ChangeTerrain(terrainNumber);
    ChangeSky(skyNumber);
}

// An index with no authored sprite leaves the picture as it is rather than reading past
// the list.
void BackgroundManager::ChangeTerrain(int number) {
    if (!InRange(terrains, number)) return;
    const auto& sprite = terrains[static_cast<std::size_t>(number)];
    terrainCenter->sprite = sprite;
    terrainRight->sprite = sprite;
    terrainLeft->sprite = sprite;
    if (!InRange(landColors, number)) return;
    _landColor = landColors[static_cast<std::size_t>(number)];
    TintLand(tintedSpriteMaterial->color);
}

// The land takes the sky's tint as the terrain behind it does.
void BackgroundManager::TintLand(Color tint) {
    landMaterial->color = {_landColor.r * tint.r, _landColor.g * tint.g, _landColor.b * tint.b,
                           _landColor.a};
}

void BackgroundManager::ChangeSky(int number) {
    TintTheWorld(number);
    if (!InRange(skies, number)) return;
    const auto& sprite = skies[static_cast<std::size_t>(number)];
    skyCenter->sprite = sprite;
    skyRight->sprite = sprite;
    skyLeft->sprite = sprite;
}

void BackgroundManager::TintTheWorld(int number) {
    if (number < 0 || number >= SkyCount) return;
    TintSprites(_tintColors[static_cast<std::size_t>(number)]);
}

void BackgroundManager::TintSprites(Color color) {
    // One blend at a time: a level change cuts short the last one, and any fade-in.
    StopAllRoutines();
    StartRoutine(StartTintAnimation(color));
}

engine::Routine BackgroundManager::StartTintAnimation(Color color) {
    float t = 0;
    _endColor = color;
    while (t < TintDuration) {
        const float dt = engine::Time::deltaTime();
        t += dt;
        // A paused ride holds the colour: the factor below would otherwise keep pulling it
        // toward the target in frames in which no time passes.
        if (dt > 0) {
            // Each step closes part of the gap left by the last, so the colour is near the
            // target long before the five seconds are over. The last step lands on it exactly.
            const float factor = t / TintDuration;
            const Color from = tintedSpriteMaterial->color;
            ApplyTint(factor >= 1 ? _endColor : Color::Lerp(from, _endColor, factor));
        }
        co_await engine::NextFrame{};
    }
}

void BackgroundManager::ApplyTint(Color color) {
    tintedSpriteMaterial->color = color;
    roadScroller->SetAlbedoColor(color);
    TintLand(color);
}

void BackgroundManager::StartFading() {
    StartRoutine(FadeIn());
}

engine::Routine BackgroundManager::FadeIn() {
    // Counted in whole steps so that the last one is exactly opaque.
    for (int step = 1; step <= FadeSteps; ++step) {
        engine::Material& faded = terrainCenter->material();
        faded.color.a = static_cast<float>(step) / FadeSteps;
        // The three tiles share the centre tile's own material from now on.
        const std::shared_ptr<engine::Material> shared = terrainCenter->sharedMaterial();
        terrainCenter->SetMaterial(shared);
        terrainRight->SetMaterial(shared);
        terrainLeft->SetMaterial(shared);
        co_await engine::Seconds{FadeStepSeconds};
    }
}

}  // namespace beetle

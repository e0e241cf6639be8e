// Gives the ride's managers the parts the ride scene sets on them, for tests that build a
// manager on a scene of their own: the timer's countdown panel, the point manager's star and
// labels, the level controller's spawner, scenery and sounds; or the managers all together.
// A field the test already set is kept. It builds no road traffic and no real car: tests that
// need the whole ride use AuthorRide (content/ride_parts.h).
#pragma once

#include <memory>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "popups/one_more_chance_popup.h"
#include "popups/pick_up_mover.h"
#include "popups/time_is_up_popup.h"
#include "ride/background_manager.h"
#include "ride/beetle_controller.h"
#include "ride/level_manager.h"
#include "ride/point_manager.h"
#include "ride/road_scroller.h"
#include "ride/spawner.h"
#include "ride/time_manager.h"
#include "scenes/car_engine_audio.h"
#include "scenes/dynamic_sound_manager.h"
#include "support/popup_fixture.h"

namespace testing_support {

namespace manager_parts {

inline engine::GameObject& UiPart(engine::Scene& scene, const std::string& name,
                                  engine::Transform* parent) {
    engine::GameObject& go = scene.CreateObject(name, parent);
    go.AddComponent<engine::RectTransform>();
    return go;
}

inline engine::Text& Label(engine::Scene& scene, const std::string& name,
                           engine::Transform* parent) {
    return UiPart(scene, name, parent).AddComponent<engine::Text>();
}

// The icon the counters clone when a pick-up flies to them.
inline beetle::PickUpMover& IconTemplate(engine::Scene& scene, const std::string& name) {
    engine::GameObject& icon = scene.CreateTemplate(name);
    icon.AddComponent<engine::RectTransform>();
    icon.AddComponent<engine::Image>();
    return icon.AddComponent<beetle::PickUpMover>();
}

inline engine::Camera& OverlayCamera(engine::Scene& scene, const std::string& name) {
    return scene.CreateObject(name).AddComponent<engine::Camera>();
}

inline std::shared_ptr<const engine::Sprite> Picture(std::string name) {
    return std::make_shared<const engine::Sprite>(engine::Sprite{std::move(name), {64, 64}});
}

inline std::shared_ptr<const engine::AudioClip> Clip(std::string name) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = std::move(name);
    clip->length = 0.5f;
    return clip;
}

inline engine::SpriteRenderer& Tile(engine::Scene& scene, const std::string& name) {
    auto& r = scene.CreateObject(name).AddComponent<engine::SpriteRenderer>();
    r.sprite = Picture("authored");
    return r;
}

}  // namespace manager_parts

// The countdown panel: the digits, the camera a pick-up is seen through, the panel the icons
// fly to and their template.
inline void AuthorCountdown(engine::Scene& scene, beetle::TimeManager& timer,
                            engine::Transform* parent = nullptr) {
    using namespace manager_parts;
    if (!timer.timeText) timer.timeText = &Label(scene, "TimeText", parent);
    if (!timer.cam) timer.cam = &OverlayCamera(scene, "TimerCamera");
    if (!timer.remainingTime) timer.remainingTime = &UiPart(scene, "RemainingTime", parent);
    if (!timer.uiCollectible) timer.uiCollectible = &IconTemplate(scene, "TimerIcon");
}

// The score panel: the points and multiplier labels, the camera, the star the diamond icons fly
// to and their template.
inline void AuthorScorePanel(engine::Scene& scene, beetle::PointManager& points,
                             engine::Transform* parent = nullptr) {
    using namespace manager_parts;
    if (!points.pointsText) points.pointsText = &Label(scene, "PointsText", parent);
    if (!points.multiplierText) points.multiplierText = &Label(scene, "MultiplierText", parent);
    if (!points.cam) points.cam = &OverlayCamera(scene, "PointsCamera");
    if (!points.star) points.star = &UiPart(scene, "Star", parent);
    if (!points.uiCollectible) points.uiCollectible = &IconTemplate(scene, "PointsIcon");
}

// Stands in for the spawner where a test needs the level controller but no road: it places
// nothing, and asks for no templates.
struct IdleSpawner : beetle::Spawner {
    void Start() override {}
    void Validate(engine::AuthoringCheck&) const override {}
    void UpdateWayFrequency() override {}
    void SpawnFinishLineForLevel(int, float) override {}
};

// The level controller's spawner and level label.
inline void AuthorLevelParts(engine::Scene& scene, beetle::LevelManager& levels,
                             engine::Transform* parent = nullptr) {
    using namespace manager_parts;
    if (!levels.spawner)
        levels.spawner = &scene.CreateObject("Spawner").AddComponent<IdleSpawner>();
    if (!levels.levelNumber) levels.levelNumber = &Label(scene, "LevelNumber", parent);
}

// Stands in for the car where the road and the score need one but nothing drives: it is the
// ride's car for whoever asks, standing still, and asks for no parts.
struct StillCar : beetle::BeetleController {
    void Awake() override { Instance() = this; }
    void Start() override {}
    void Update() override {}
    void Validate(engine::AuthoringCheck&) const override {}
};

// The scenery the level controller switches at each level: pictures "terrain0".., "sky0"..
// on tiles first showing "authored", and the road it tints (the road reads the car's speed:
// the scene needs a car), plus the level-up clip "levelup".
inline beetle::BackgroundManager& AuthorScenery(engine::Scene& scene,
                                                beetle::LevelManager& levels) {
    using namespace manager_parts;
    if (!levels.levelUpSound) levels.levelUpSound = Clip("levelup");
    if (levels.backgroundManager) return *levels.backgroundManager;
    auto& background = scene.CreateObject("Background").AddComponent<beetle::BackgroundManager>();
    for (int i = 0; i < beetle::BackgroundManager::TerrainCount; ++i)
        background.terrains.push_back(Picture("terrain" + std::to_string(i)));
    for (int i = 0; i < beetle::BackgroundManager::SkyCount; ++i)
        background.skies.push_back(Picture("sky" + std::to_string(i)));
    background.terrainCenter = &Tile(scene, "TerrainCenter");
    background.terrainRight = &Tile(scene, "TerrainRight");
    background.terrainLeft = &Tile(scene, "TerrainLeft");
    background.skyCenter = &Tile(scene, "SkyCenter");
    background.skyRight = &Tile(scene, "SkyRight");
    background.skyLeft = &Tile(scene, "SkyLeft");
    engine::GameObject& road = scene.CreateObject("Road");
    road.AddComponent<engine::MeshRenderer>();
    background.roadScroller = &road.AddComponent<beetle::RoadScroller>();
    background.tintedSpriteMaterial = std::make_shared<engine::Material>("TintedSprite");
    background.landColors.assign(beetle::BackgroundManager::TerrainCount, engine::Color::White());
    background.landMaterial = std::make_shared<engine::Material>("Land");
    levels.backgroundManager = &background;
    return background;
}

// The ride's sound: the effects' source ("Sound").
inline beetle::DynamicSoundManager& AuthorRideSound(engine::Scene& scene) {
    engine::GameObject& go = scene.CreateObject("Sound");
    auto& sound = go.AddComponent<beetle::DynamicSoundManager>();
    sound.effectSource = &go.AddComponent<engine::AudioSource>();
    return sound;
}

// The engine hum with its looping source playing "engine"; it needs the ride's sound.
inline beetle::CarEngineAudio& AuthorEngineHum(engine::Scene& scene) {
    engine::GameObject& go = scene.CreateObject("EngineHum");
    auto& hum = go.AddComponent<beetle::CarEngineAudio>();
    hum.engineSource = &go.AddComponent<engine::AudioSource>();
    hum.engineSource->clip = manager_parts::Clip("engine");
    return hum;
}

// What AuthorRideManagers made.
struct RideManagers {
    beetle::LevelManager& levels;
    beetle::TimeManager& timer;
    beetle::PointManager& points;
    beetle::CarEngineAudio& hum;
};

// The ride's managers together, each with its parts, as a registered scene's check wants them:
// the level controller (an idle spawner, the scenery, the result screen and the offer unless
// the test set its own), the timer, the points, the engine hum and a still car. The ride's
// sound is made too unless the test brings its own (`withSound`).
inline RideManagers AuthorRideManagers(engine::Scene& scene, engine::Transform* parent = nullptr,
                                       beetle::TimeIsUpPopup* result = nullptr,
                                       bool withSound = true) {
    engine::GameObject& go = scene.CreateObject("Managers");
    auto& levels = go.AddComponent<beetle::LevelManager>();
    auto& timer = go.AddComponent<beetle::TimeManager>();
    auto& points = go.AddComponent<beetle::PointManager>();
    scene.CreateObject("Beetle").AddComponent<StillCar>();
    if (withSound) AuthorRideSound(scene);
    beetle::CarEngineAudio& hum = AuthorEngineHum(scene);
    AuthorLevelParts(scene, levels, parent);
    AuthorScenery(scene, levels);
    AuthorCountdown(scene, timer, parent);
    AuthorScorePanel(scene, points, parent);
    levels.timeIsUpPopup =
        result ? result : &MakePopup<beetle::TimeIsUpPopup>(scene, "TimeIsUp", parent);
    levels.oneMoreChancePopup =
        &MakePopup<beetle::OneMoreChancePopup>(scene, "OneMoreChance", parent);
    return {levels, timer, points, hum};
}

}  // namespace testing_support

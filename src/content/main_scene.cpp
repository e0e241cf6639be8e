#include "content/main_scene.h"

#include <array>
#include <string>

#include "content/ad_manager_object.h"
#include "content/art/art_book.h"
#include "content/menu_loading_panel.h"
#include "content/menu_widgets.h"
#include "content/placeholder_art.h"
#include "content/ride_layout.h"
#include "content/ride_parts.h"
#include "content/ride_popups.h"
#include "content/sound_bank.h"
#include "input/swipe_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/layers.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_animation.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/fade_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "popups/gameplay_tutorial.h"
#include "ride/background_manager.h"
#include "ride/beetle_controller.h"
#include "ride/collectible.h"
#include "ride/crash_handler.h"
#include "ride/ground_check.h"
#include "ride/level_finish_checker.h"
#include "ride/level_manager.h"
#include "ride/moveable.h"
#include "ride/pause_controller.h"
#include "ride/point_manager.h"
#include "ride/progress_checker.h"
#include "ride/ride_recording_mark.h"
#include "ride/road_scroller.h"
#include "ride/spawner.h"
#include "ride/sprite_animator.h"
#include "ride/time_manager.h"
#include "scenes/back_button.h"
#include "scenes/car_engine_audio.h"
#include "scenes/dynamic_sound_manager.h"
#include "scenes/reload_button.h"
#include "scenes/scenes_manager.h"
#include "services/ad_manager.h"
#include "services/play_services.h"
#include "services/review_presenter.h"

namespace beetle {

namespace {

using engine::BoxCollider;
using engine::GameObject;
using engine::Scene;
using engine::Transform;
using engine::Vec3;
namespace L = layout;

// The overlay's look: the rim round its white counters, and the multiplier's dark ink on the
// star, in a label no wider than the star's body.
constexpr float OverlayRimWidth = 5;
constexpr engine::Color OverlayRim = engine::Color::FromBytes(30, 24, 52, 190);
constexpr engine::Color StarInk = engine::Color::FromBytes(84, 44, 8);
constexpr float StarLabelWidth = 108;

GameObject& Place(Scene& s, const char* name, Vec3 position, Transform* parent = nullptr) {
    GameObject& go = s.CreateObject(name, parent);
    go.transform().localPosition = position;
    return go;
}

BoxCollider& Box(GameObject& go, Vec3 size, bool trigger, Vec3 center = {}) {
    auto& box = go.AddComponent<BoxCollider>();
    box.size = size;
    box.center = center;
    box.isTrigger = trigger;
    return box;
}

engine::SpriteRenderer& Sprite(GameObject& go, const char* name, float w, float h,
                               engine::Vec2 pivot = {0.5f, 0.5f}) {
    auto& r = go.AddComponent<engine::SpriteRenderer>();
    r.sprite = PlaceholderSprite(name, w, h, pivot);
    return r;
}

}  // namespace

engine::Camera& AddCamera(Scene& s) {
    GameObject& cam = Place(s, "Main Camera", L::CameraPosition);
    cam.tag = "MainCamera";
    cam.transform().localRotation = engine::Quat::Euler(L::CameraPitchDegrees, 0, 0);
    auto& camera = cam.AddComponent<engine::Camera>();
    camera.fieldOfView = L::CameraFieldOfView;
    camera.narrowestAspect = L::CameraNarrowestAspect;
    return camera;
}

RoadScroller& AddRoad(Scene& s, const std::shared_ptr<engine::Material>& landMaterial) {
    const float length = L::RoadFar - L::RoadNear;
    GameObject& road = Place(s, "Road", {0, L::RoadTopY, (L::RoadNear + L::RoadFar) / 2});
    road.layer = L::GroundLayer;
    road.transform().localScale = {1, 1, length};
    auto& surface = road.AddComponent<engine::MeshRenderer>();
    surface.size = {L::RoadWidth, 0, 1};
    auto material = std::make_shared<engine::Material>("Road");
    material->texture = "road";
    material->mainTextureScale = {1, L::RoadTiling};
    surface.SetSharedMaterial(std::move(material));
    // The ground the car rests on: a solid slab whose top is the road's surface.
    Box(road, {L::RoadWidth + 2, 1, 1}, false, {0, -0.5f, 0});
    auto& scroller = road.AddComponent<RoadScroller>();

    // The land beside the road, a little below it and reaching on under the terrain to the
    // sky, so that it is drawn first and meets the sky wherever the terrain ends (past a
    // landscape window's column); the scenery gives it each terrain set's ground colour.
    GameObject& land = Place(s, "Land", {0, L::RoadTopY - 0.05f, (L::RoadNear + L::LandFar) / 2});
    land.transform().localScale = {1, 1, L::LandFar - L::RoadNear};
    auto& field = land.AddComponent<engine::MeshRenderer>();
    field.size = {L::LandWidth, 0, 1};
    field.SetSharedMaterial(landMaterial);

    // Removal volumes across the whole road; road objects that reach one are taken away.
    Box(Place(s, "DestroyerFront", {0, L::CarRestY, L::DestroyerFrontZ}), {40, 20, 2}, true);
    Box(Place(s, "DestroyerBack", {0, L::CarRestY, L::DestroyerBackZ}), {40, 20, 2}, true);
    return scroller;
}

engine::Transform& AddCanvas(Scene& s) {
    GameObject& canvas = s.CreateObject("Canvas");
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::Canvas>();
    return canvas.transform();
}

namespace {

GameObject& AddCrashTemplate(Scene& s) {
    GameObject& crash = s.CreateTemplate("Crash");
    Sprite(crash, "crash_0", 220, 180);
    crash.AddComponent<CrashHandler>();
    auto& anim = crash.AddComponent<engine::SpriteAnimation>();
    for (int i = 0; i < 4; ++i)
        anim.frames.push_back(PlaceholderSprite("crash_" + std::to_string(i), 220, 180));
    anim.framesPerSecond = 12;
    // The effect clears itself when its animation ends.
    anim.onFinished = [](GameObject& go) {
        if (auto* handler = go.GetComponent<CrashHandler>()) handler->DestroyCrash();
    };
    return crash;
}

BeetleController& AddCar(Scene& s, Spawner& spawner, GameplayTutorial& tutorial) {
    std::vector<engine::Ref<Transform>> ways;
    for (int i = 0; i < 4; ++i) {
        GameObject& marker =
            Place(s, ("Way" + std::to_string(i)).c_str(), {L::WayX[i], L::CarRestY, 0});
        ways.emplace_back(marker.transform());
    }
    GameObject& shadow = Place(s, "Shadow", {L::WayX[2], L::RoadTopY + 0.02f, 0});
    Sprite(shadow, "shadow", 170, 90);
    shadow.transform().localScale = {0.3f, 0.3f, 0.3f};

    GameObject& car = Place(s, "Beetle", {L::WayX[2], L::CarRestY, 0});
    car.AddComponent<engine::Rigidbody>();
    Box(car, L::CarBodySize, false);

    // The sprite rides on a child, so its tilt never blocks the next lane change.
    GameObject& body = Place(s, "Body", {0, 0, 0}, &car.transform());
    Sprite(body, "beetle", 170, 140);
    body.AddComponent<SpriteAnimator>();

    GameObject& volume = Place(s, "BeetleVolume", {0, 0, 0}, &car.transform());
    volume.tag = "Beetle";
    Box(volume, L::CarCrashVolumeSize, true);

    GameObject& feet = Place(s, "GroundCheck", {0, -0.55f, 0}, &car.transform());
    Box(feet, {1.2f, 0.2f, 1.6f}, true);
    feet.AddComponent<GroundCheck>().groundLayerMax = 1 << L::GroundLayer;

    auto& controller = car.AddComponent<BeetleController>();
    controller.crash = &AddCrashTemplate(s);
    controller.spawner = &spawner;
    controller.wayCoordinates = std::move(ways);
    controller.shadow = &shadow.transform();
    controller.gameplayTutorial = &tutorial;
    engine::AudioSystem& audio = s.engine().audio();
    controller.jumpSound = audio.Find("Jump");
    controller.swipeSound = audio.Find("Swipe");
    controller.crashSound = audio.Find("Crash");
    controller.diamondSound = audio.Find("Diamond");
    return controller;
}

// The ride's music and effects, muted as the player last chose, and the engine hum, which
// the car starts with the ride and whose pitch follows the car's speed.
CarEngineAudio& AddSound(Scene& s) {
    GameObject& sound = s.CreateObject("SoundManager");
    auto& music = sound.AddComponent<engine::AudioSource>();
    music.clip = s.engine().audio().Find("RideMusic");
    music.loop = true;
    music.playOnAwake = true;
    auto& effectSource = sound.AddComponent<engine::AudioSource>();
    auto& manager = sound.AddComponent<DynamicSoundManager>();
    manager.musicSource = &music;
    manager.effectSource = &effectSource;

    GameObject& engineSound = s.CreateObject("CarEngine");
    auto& loop = engineSound.AddComponent<engine::AudioSource>();
    loop.clip = s.engine().audio().Find("CarEngine");
    loop.loop = true;
    loop.pitch = CarEngineAudio::MinPitch;
    auto& hum = engineSound.AddComponent<CarEngineAudio>();
    hum.engineSource = &loop;
    return hum;
}

// A road object's template: its body moves it, its trigger meets the car and the removal
// volumes. Templates take no part in the ride until the spawner clones them.
GameObject& RoadObject(Scene& s, const char* name, Vec3 volume, bool hasVelocity) {
    GameObject& go = s.CreateTemplate(name);
    go.layer = L::TrafficLayer;
    go.AddComponent<engine::Rigidbody>().useGravity = false;
    Box(go, volume, true);
    go.AddComponent<Moveable>().hasVelocity = hasVelocity;
    return go;
}

struct Overlay {
    engine::Text* timeText = nullptr;
    GameObject* remainingTime = nullptr;
    engine::Text* pointsText = nullptr;
    engine::Text* multiplierText = nullptr;
    GameObject* star = nullptr;
    engine::Text* levelNumber = nullptr;
    ProgressChecker* progress = nullptr;
};

engine::RectTransform& Rect(GameObject& go, engine::Vec2 anchor, engine::Vec2 position,
                            engine::Vec2 size) {
    auto& r = go.AddComponent<engine::RectTransform>();
    r.anchorMin = r.anchorMax = anchor;
    r.sizeDelta = size;
    r.SetAnchoredPosition(position);
    return r;
}

engine::Text& Label(GameObject& go, const char* text, float size) {
    auto& t = go.AddComponent<engine::Text>();
    t.text = text;
    t.fontSize = size;
    return t;
}

// The overlay's white counters get a dark rim, so they read over white clouds as well as over
// the deep blue of the night sky.
engine::Text& Rimmed(engine::Text& t) {
    t.outlineWidth = OverlayRimWidth;
    t.outlineColor = OverlayRim;
    return t;
}

engine::Image& Picture(GameObject& go, const char* sprite, engine::Vec2 size) {
    auto& image = go.AddComponent<engine::Image>();
    image.sprite = PlaceholderSprite(sprite, size.x, size.y);
    image.raycastTarget = false;  // the overlay never stops a swipe
    return image;
}

Overlay AddOverlay(Scene& s, Transform& canvas) {
    Overlay o;
    // The countdown panel, top left: icons of clock pick-ups fly into it.
    GameObject& panel = s.CreateObject("RemainingTime", &canvas);
    Rect(panel, {0, 1}, {180, -130}, {280, 150});
    Picture(panel, "time_panel", {280, 150});
    o.remainingTime = &panel;
    GameObject& digits = s.CreateObject("TimeText", &panel.transform());
    Rect(digits, {0.5f, 0.5f}, {30, 0}, {160, 120});
    o.timeText = &Rimmed(Label(digits, "30", 90));

    // Points at the top centre, the level label under them.
    GameObject& points = s.CreateObject("Points", &canvas);
    Rect(points, {0.5f, 1}, {0, -110}, {500, 120});
    o.pointsText = &Rimmed(Label(points, "0", 96));
    GameObject& level = s.CreateObject("LevelNumber", &canvas);
    Rect(level, {0.5f, 1}, {0, -220}, {500, 80});
    o.levelNumber = &Rimmed(Label(level, "Level 1", 60));

    // The multiplier star, top right: diamond icons fly into it.
    GameObject& star = s.CreateObject("Star", &canvas);
    Rect(star, {1, 1}, {-150, -130}, {160, 160});
    Picture(star, "star", {160, 160});
    o.star = &star;
    GameObject& multiplier = s.CreateObject("MultiplierText", &star.transform());
    // Dark on the yellow star, with a light rim for where a long one meets the sky; it
    // shrinks to stay across the star's middle however many digits it has.
    Rect(multiplier, {0.5f, 0.5f}, {0, -4}, {StarLabelWidth, 100});
    engine::Text& multiplierText = Label(multiplier, "x1", 64);
    multiplierText.color = StarInk;
    multiplierText.outlineWidth = 3;
    multiplierText.outlineColor = engine::Color::FromBytes(255, 250, 225, 170);
    multiplierText.shrinkToFit = true;
    o.multiplierText = &multiplierText;

    // The progress bar up the left edge, with the small car that climbs it.
    GameObject& bar = s.CreateObject("ProgressBar", &canvas);
    Rect(bar, {0, 0.5f}, {60, 0}, {36, 900});
    Picture(bar, "progress_track", {36, 900});
    // The fill area spans the bar; the fill grows inside it with the value. The icon climbs
    // the area's height.
    GameObject& area = s.CreateObject("FillArea", &bar.transform());
    auto& areaRect = area.AddComponent<engine::RectTransform>();
    areaRect.anchorMin = {0, 0};
    areaRect.anchorMax = {1, 1};
    areaRect.sizeDelta = {0, 0};
    GameObject& fill = s.CreateObject("Fill", &area.transform());
    auto& fillRect = fill.AddComponent<engine::RectTransform>();
    fillRect.anchorMin = {0, 0};
    fillRect.anchorMax = {1, 0};
    fillRect.sizeDelta = {0, 0};
    fillRect.SetAnchoredPosition({0, 0});  // from the bottom edge, as the slider grows it
    Picture(fill, "progress_fill", {36, 900});
    GameObject& icon = s.CreateObject("BeetleIcon", &bar.transform());
    auto& iconRect = icon.AddComponent<engine::RectTransform>();
    iconRect.anchorMin = iconRect.anchorMax = {0.5f, 0};
    iconRect.pivot = {0.5f, 0.5f};
    iconRect.sizeDelta = {80, 80};
    iconRect.SetAnchoredPosition({0, 40});
    Picture(icon, "beetle_icon", {80, 80});
    auto& slider = bar.AddComponent<engine::Slider>();
    slider.direction = engine::SliderDirection::BottomToTop;
    slider.interactable = false;
    slider.fillRect = &fillRect;
    auto& progress = bar.AddComponent<ProgressChecker>();
    progress.beetleRect = &iconRect;
    progress.fillRect = &areaRect;
    o.progress = &progress;
    return o;
}

// Three tiles side by side, far beyond the road's end.
std::array<engine::SpriteRenderer*, 3> Tiles(Scene& s, const char* name, float z, float y,
                                             float scale,
                                             const std::shared_ptr<const engine::Sprite>& sprite,
                                             const std::shared_ptr<engine::Material>& material) {
    std::array<engine::SpriteRenderer*, 3> tiles{};
    const char* sides[] = {"Left", "Center", "Right"};
    for (int i = 0; i < 3; ++i) {
        GameObject& tile =
            Place(s, (std::string(name) + sides[i]).c_str(),
                  {(i - 1) * sprite->size.x / engine::SpritePixelsPerUnit * scale, y, z});
        tile.transform().localScale = {scale, scale, 1};
        auto& r = tile.AddComponent<engine::SpriteRenderer>();
        r.sprite = sprite;
        if (material) r.SetSharedMaterial(material);
        tiles[static_cast<std::size_t>(i)] = &r;
    }
    return tiles;
}

BackgroundManager& AddScenery(Scene& s, const std::shared_ptr<engine::Material>& tinted) {
    auto& scenery = s.CreateObject("BackgroundManager").AddComponent<BackgroundManager>();
    for (int i = 0; i < BackgroundManager::TerrainCount; ++i)
        scenery.terrains.push_back(
            PlaceholderSprite("terrain_" + std::to_string(i), 6000, 1200, {0.5f, 0}));
    for (int i = 0; i < BackgroundManager::SkyCount; ++i)
        scenery.skies.push_back(PlaceholderSprite("sky_" + std::to_string(i), L::SkyPicture.x,
                                                  L::SkyPicture.y, {0.5f, 0}));
    const auto sky = Tiles(s, "Sky", L::SkyZ, L::RoadTopY, L::SkyScale, scenery.skies[0], nullptr);
    const auto terrain =
        Tiles(s, "Terrain", L::TerrainZ, L::RoadTopY, L::TerrainScale, scenery.terrains[0], tinted);
    // The outer tiles go on past a landscape window's column, where the scenery shows dimmed.
    sky[0]->copiesLeft = sky[2]->copiesRight = L::SkyCopiesOutward;
    terrain[0]->copiesLeft = terrain[2]->copiesRight = L::TerrainCopiesOutward;
    scenery.skyLeft = sky[0];
    scenery.skyCenter = sky[1];
    scenery.skyRight = sky[2];
    scenery.terrainLeft = terrain[0];
    scenery.terrainCenter = terrain[1];
    scenery.terrainRight = terrain[2];
    scenery.tintedSpriteMaterial = tinted;
    for (int i = 0; i < BackgroundManager::TerrainCount; ++i)
        scenery.landColors.push_back(art::LandColor(i));
    return scenery;
}

void AuthorSpawner(Scene& s, Spawner& spawner, ProgressChecker& progress,
                   const std::shared_ptr<engine::Material>& tinted) {
    for (int i = 0; i < 4; ++i) {
        GameObject& marker = Place(s, ("SpawnPoint" + std::to_string(i)).c_str(),
                                   {L::WayX[i], L::CarRestY, L::SpawnZ});
        spawner.carSpawnPoints.emplace_back(marker.transform());
    }
    spawner.leftEdgeObjectSpawnPoint =
        &Place(s, "EdgeSpawnLeft", {-L::EdgeObjectX, L::RoadTopY, L::SpawnZ}).transform();
    spawner.rightEdgeObjectSpawnPoint =
        &Place(s, "EdgeSpawnRight", {L::EdgeObjectX, L::RoadTopY, L::SpawnZ}).transform();

    GameObject& car = RoadObject(s, "EnemyCar", L::CarBodySize, true);
    Sprite(car, "enemy_car_0", 170, 140).SetSharedMaterial(tinted);
    spawner.car = car.GetComponent<Moveable>();
    for (int i = 0; i < 4; ++i)
        spawner.enemyCarSprites.push_back(
            PlaceholderSprite("enemy_car_" + std::to_string(i), 170, 140));

    // An empty stretch: nothing to see or touch, moving with the road until a removal volume.
    spawner.invisibleCar =
        RoadObject(s, "InvisibleCar", {0.1f, 0.1f, 0.1f}, false).GetComponent<Moveable>();

    GameObject& edge = RoadObject(s, "EdgeObject", {1, 1, 1}, false);
    Sprite(edge, "roadside_0_0", 300, 400, {0.5f, 0}).SetSharedMaterial(tinted);
    spawner.edgeObject = edge.GetComponent<Moveable>();
    for (int t = 0; t < BackgroundManager::TerrainCount; ++t) {
        LevelEdgeObjects set;
        for (int k = 0; k < 3; ++k)
            set.sprites.push_back(PlaceholderSprite(
                "roadside_" + std::to_string(t) + "_" + std::to_string(k), 300, 400, {0.5f, 0}));
        spawner.edgeObjectSprites.push_back(std::move(set));
    }

    // Pick-ups: index i of the diamonds is the diamond of CollectibleType i.
    const char* diamondNames[] = {"diamond_red", "diamond_purple", "diamond_green", "diamond_blue"};
    for (int i = 0; i < 4; ++i) {
        GameObject& d = RoadObject(s, diamondNames[i], L::PickUpVolumeSize, false);
        d.tag = "Diamond";
        Sprite(d, diamondNames[i], 90, 90);
        auto& c = d.AddComponent<Collectible>();
        c.type = static_cast<CollectibleType>(i);
        spawner.diamonds[static_cast<std::size_t>(i)] = &c;
    }
    GameObject& clock = RoadObject(s, "extra_time", L::PickUpVolumeSize, false);
    clock.tag = "ExtraTime";
    Sprite(clock, "extra_time", 90, 90);
    auto& extra = clock.AddComponent<Collectible>();
    extra.type = CollectibleType::ExtraTime5;
    spawner.extraTimes.emplace_back(extra);

    // The finish line lies across the road; the spawner moves each clone to its depth.
    GameObject& line = RoadObject(s, "FinishLineTemplate", {L::RoadWidth, 3, 0.5f}, false);
    line.transform().localPosition = {0, L::RoadTopY + 0.01f, 0};
    Sprite(line, "finish_line", 1200, 120, {0.5f, 0});
    line.AddComponent<LevelFinishChecker>();
    spawner.finishLine = &line;
    spawner.progressChecker = &progress;
}

}  // namespace

RideParts AuthorRide(Scene& s, Spawner& spawner) {
    engine::AudioSystem& audio = s.engine().audio();
    RegisterSounds(audio);
    engine::Layers::Set(L::GroundLayer, L::GroundLayerName);
    engine::Layers::Set(L::TrafficLayer, L::TrafficLayerName);
    engine::Physics::IgnoreLayerCollision(L::TrafficLayer, L::GroundLayer);
    engine::Physics::IgnoreLayerCollision(L::TrafficLayer, L::TrafficLayer);
    engine::Physics::SetGravity({0, -L::Gravity, 0});

    // One material for everything the sky tints: terrain, roadside objects, enemy cars.
    auto tinted = std::make_shared<engine::Material>("TintedSprite");

    engine::Camera& camera = AddCamera(s);
    auto land = std::make_shared<engine::Material>("Land");
    RoadScroller& road = AddRoad(s, land);
    BackgroundManager& scenery = AddScenery(s, tinted);
    scenery.roadScroller = &road;
    scenery.landMaterial = land;
    s.CreateObject("SwipeManager").AddComponent<SwipeManager>();
    auto& levels = s.CreateObject("LevelManager").AddComponent<LevelManager>();
    auto& timer = s.CreateObject("TimeManager").AddComponent<TimeManager>();
    auto& points = s.CreateObject("PointManager").AddComponent<PointManager>();
    AdManager& ads = AddAdManager(s);
    // The ride starts the lasting services again, as a fresh engine's replay of it does.
    ads.startsTheLastingOneAgain = true;
    s.CreateObject("ReviewPresenter").AddComponent<ReviewPresenter>();
    s.CreateObject("PlayServices").AddComponent<PlayServices>().startsTheLastingOneAgain = true;
    CarEngineAudio& hum = AddSound(s);
    Transform& canvas = AddCanvas(s);
    // The overlay keeps clear of notches and rounded corners; the popups are centred anyway.
    GameObject& safe = menu::SafePanel(s, "OverlaySafeArea", canvas, {0.5f, 0.5f});
    const Overlay overlay = AddOverlay(s, safe.transform());
    GameplayTutorial& tutorial = AddRidePopups(s, canvas, {levels, timer, points, ads});
    PauseController& pause = AddRidePause(s, safe.transform(), canvas);
    // The cover goes last, over everything; the ways out of the ride go through it.
    LoadingPanel& cover = menu::AddLoadingPanel(s, canvas);
    pause.loadingPanel = &cover;
    ScenesManager& navigation = menu::AddScenesManager(s, cover);
    for (const auto& go : s.objects())
        if (auto* way = go ? go->GetComponent<RideExitButton>() : nullptr)
            way->scenesManager = &navigation;
    AuthorSpawner(s, spawner, *overlay.progress, tinted);
    BeetleController& car = AddCar(s, spawner, tutorial);

    timer.timeText = overlay.timeText;
    timer.cam = &camera;
    timer.remainingTime = overlay.remainingTime;
    points.pointsText = overlay.pointsText;
    points.multiplierText = overlay.multiplierText;
    points.cam = &camera;
    points.star = overlay.star;
    levels.backgroundManager = &scenery;
    levels.levelUpSound = audio.Find("LevelUp");
    levels.spawner = &spawner;
    levels.levelNumber = overlay.levelNumber;
    return {car, levels, timer, points, tutorial, pause, hum, scenery, camera};
}

void BuildMainScene(Scene& s) {
    // First, so that it goes first too: the result screen is still there when the ride ends.
    s.CreateObject("RideRecording").AddComponent<RideRecordingMark>();
    AuthorRide(s, s.CreateObject("Spawner").AddComponent<Spawner>());
}

}  // namespace beetle

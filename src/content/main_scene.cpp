#include "content/main_scene.h"

#include <string>

#include "content/placeholder_art.h"
#include "content/ride_layout.h"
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
#include "platform/ui/rect_transform.h"
#include "popups/gameplay_tutorial.h"
#include "ride/beetle_controller.h"
#include "ride/crash_handler.h"
#include "ride/ground_check.h"
#include "ride/level_manager.h"
#include "ride/point_manager.h"
#include "ride/road_scroller.h"
#include "ride/spawner.h"
#include "ride/sprite_animator.h"
#include "ride/time_manager.h"
#include "scenes/car_engine_audio.h"
#include "scenes/dynamic_sound_manager.h"
#include "services/ad_manager.h"

namespace beetle {

namespace {

using engine::BoxCollider;
using engine::GameObject;
using engine::Scene;
using engine::Transform;
using engine::Vec3;
namespace L = layout;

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

void AddCamera(Scene& s) {
    GameObject& cam = Place(s, "Main Camera", L::CameraPosition);
    cam.tag = "MainCamera";
    cam.transform().localRotation = engine::Quat::Euler(L::CameraPitchDegrees, 0, 0);
    cam.AddComponent<engine::Camera>();
}

void AddRoad(Scene& s) {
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
    road.AddComponent<RoadScroller>();

    // Removal volumes across the whole road; road objects that reach one are taken away.
    Box(Place(s, "DestroyerFront", {0, L::CarRestY, L::DestroyerFrontZ}), {40, 20, 2}, true);
    Box(Place(s, "DestroyerBack", {0, L::CarRestY, L::DestroyerBackZ}), {40, 20, 2}, true);
}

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

GameObject& AddCar(Scene& s, Spawner& spawner, GameplayTutorial& tutorial) {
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
    return car;
}

void AddSound(Scene& s) {
    GameObject& effects = s.CreateObject("SoundManager");
    auto& effectSource = effects.AddComponent<engine::AudioSource>();
    effects.AddComponent<DynamicSoundManager>().effectSource = &effectSource;

    GameObject& engineSound = s.CreateObject("CarEngine");
    auto& loop = engineSound.AddComponent<engine::AudioSource>();
    loop.clip = s.engine().audio().Find("CarEngine");
    loop.loop = true;
    engineSound.AddComponent<CarEngineAudio>().engineSource = &loop;
}

GameplayTutorial& AddCanvas(Scene& s) {
    GameObject& canvas = s.CreateObject("Canvas");
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::Canvas>();

    GameObject& tutorial = s.CreateObject("GameplayTutorial", &canvas.transform());
    auto& rect = tutorial.AddComponent<engine::RectTransform>();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.sizeDelta = {0, 0};
    return tutorial.AddComponent<GameplayTutorial>();
}

}  // namespace

void BuildMainScene(Scene& s) {
    RegisterSounds(s.engine().audio());
    engine::Layers::Set(L::GroundLayer, L::GroundLayerName);
    engine::Physics::SetGravity({0, -L::Gravity, 0});

    AddCamera(s);
    AddRoad(s);
    s.CreateObject("SwipeManager").AddComponent<SwipeManager>();
    s.CreateObject("LevelManager").AddComponent<LevelManager>();
    s.CreateObject("TimeManager").AddComponent<TimeManager>();
    s.CreateObject("PointManager").AddComponent<PointManager>();
    s.CreateObject("AdManager").AddComponent<AdManager>();
    auto& spawner = s.CreateObject("Spawner").AddComponent<Spawner>();
    AddSound(s);
    GameplayTutorial& tutorial = AddCanvas(s);
    AddCar(s, spawner, tutorial);
}

}  // namespace beetle

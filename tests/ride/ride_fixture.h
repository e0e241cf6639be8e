// A ride authored the way the scene authors it: the car (body resting on a ground-layer road,
// a "Beetle" trigger, a ground check, a sprite child with its animator), four way markers
// 2.5 apart, a shadow, a crash effect template and every manager the car calls; gravity is set
// so that a jump lasts about 0.7 s. Plus road objects on demand and small probes.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/ad_manager_object.h"
#include "input/swipe_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/layers.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/sprite_renderer.h"
#include "popups/gameplay_tutorial.h"
#include "ride/beetle_controller.h"
#include "ride/collectible.h"
#include "ride/crash_handler.h"
#include "ride/ground_check.h"
#include "ride/level_manager.h"
#include "ride/moveable.h"
#include "ride/point_manager.h"
#include "ride/spawner.h"
#include "ride/sprite_animator.h"
#include "ride/time_manager.h"
#include "scenes/car_engine_audio.h"
#include "scenes/dynamic_sound_manager.h"
#include "services/ad_manager.h"
#include "support/engine_fixture.h"
#include "support/popup_fixture.h"

namespace ride_testing {

// Stands in for the spawner: reports a distance the test sets and counts the requests.
struct SpawnerProbe : beetle::Spawner {
    float distance = NoCarDistance;
    int requests = 0;
    void Start() override {}  // places nothing and leaves the car's readiness to the test
    float GetLastSpawnedCarDistance() const override { return distance; }
    void LastEnemyCarIsCloseEnough() override { ++requests; }
};

// Writes down every speed event it hears.
struct SpeedListener : engine::Component {
    std::vector<std::pair<float, float>> heard;
    void Awake() override {
        beetle::BeetleController::OnBeetleSpeedChanged().Add(
            *this, [this](float car, float enemy) { heard.emplace_back(car, enemy); });
    }
};

struct RideOptions {
    bool tutorialShown = true;
    bool animatorOnCar = false;  // the sprite animator on the car itself, not on a child
};

class RideTest : public testing_support::EngineTest {
  protected:
    static constexpr float RoadTop = -3.1f;
    static constexpr float RestY = -2.6f;
    static constexpr std::array<float, 4> WayX{-3.75f, -1.25f, 1.25f, 3.75f};
    static constexpr int GroundLayer = 8;

    ~RideTest() override { engine_.reset(); }

    void BuildRide(RideOptions options = {}) {
        using engine::BoxCollider;
        using engine::GameObject;
        using engine::Vec3;
        if (options.tutorialShown) engine::Prefs::SetInt("tutorialShown", 1);
        engine::Layers::Set(GroundLayer, "Ground");
        engine::Physics::SetGravity({0, -2 * beetle::BeetleController::JumpVelocity / 0.7f, 0});

        engine().BeginBuild();
        GameObject& road = MakeAt("Road", {0, RoadTop - 0.5f, 0});
        road.layer = GroundLayer;
        Box(road, {12, 1, 400}, false);

        for (int i = 0; i < 4; ++i)
            ways[i] = &MakeAt("Way" + std::to_string(i), {WayX[i], 5, 7}).transform();
        shadow = &MakeAt("Shadow", {WayX[2], RoadTop, 0.2f}).transform();

        GameObject& crashTemplate = scene().CreateTemplate("Crash");
        crashTemplate.AddComponent<beetle::CrashHandler>();

        GameObject& managers = Make("Managers");
        timeManager = &managers.AddComponent<beetle::TimeManager>();
        levelManager = &managers.AddComponent<beetle::LevelManager>();
        pointManager = &managers.AddComponent<beetle::PointManager>();
        beetle::AddAdManager(scene());
        managers.AddComponent<beetle::SwipeManager>();
        spawner = &Make("Spawner").AddComponent<SpawnerProbe>();
        GameObject& sound = Make("Sound");
        auto& effects = sound.AddComponent<beetle::DynamicSoundManager>();
        effects.effectSource = &sound.AddComponent<engine::AudioSource>();
        GameObject& hum = Make("EngineHum");
        engineAudio = &hum.AddComponent<beetle::CarEngineAudio>();
        engineAudio->engineSource = &hum.AddComponent<engine::AudioSource>();
        engineAudio->engineSource->clip = Clip("engine");
        tutorial = &testing_support::MakePopup<beetle::GameplayTutorial>(scene(), "Tutorial");

        car = &MakeAt("Beetle", {WayX[2], RestY, 0});
        body = &car->AddComponent<engine::Rigidbody>();
        Box(*car, {1, 1, 1}, false);
        GameObject& hit = MakeAt("BeetleTrigger", {}, &car->transform());
        hit.tag = "Beetle";
        Box(hit, {0.9f, 0.9f, 0.9f}, true);
        GameObject& check = MakeAt("GroundCheck", {0, -0.5f, 0}, &car->transform());
        Box(check, {0.8f, 0.1f, 0.8f}, true);
        groundCheck = &check.AddComponent<beetle::GroundCheck>();
        groundCheck->groundLayerMax = engine::LayerMask::GetMask({"Ground"});
        sprite = &MakeAt("Sprite", {}, &car->transform());
        sprite->AddComponent<engine::SpriteRenderer>();
        animator = options.animatorOnCar ? &car->AddComponent<beetle::SpriteAnimator>()
                                         : &sprite->AddComponent<beetle::SpriteAnimator>();

        controller = &car->AddComponent<beetle::BeetleController>();
        controller->crash = &crashTemplate;
        controller->spawner = spawner;
        for (engine::Transform* w : ways)
            controller->wayCoordinates.emplace_back(w);
        controller->shadow = shadow;
        controller->jumpSound = Clip("jump");
        controller->swipeSound = Clip("swipe");
        controller->crashSound = Clip("crash");
        controller->diamondSound = Clip("diamond");
        controller->gameplayTutorial = tutorial;
        engine().EndBuild();
        // Start runs, the ground check lands on the road.
        Step(5);
    }

    // A road object as the spawner's templates make one: a body driven by its Moveable and
    // a trigger box, at a place on the road.
    engine::GameObject& MakeRoadObject(std::string name, engine::Vec3 at, bool hasVelocity, int way,
                                       engine::Vec3 size = {1, 1, 1}) {
        engine().BeginBuild();
        engine::GameObject& go = MakeAt(std::move(name), at);
        auto& rb = go.AddComponent<engine::Rigidbody>();
        rb.useGravity = false;
        Box(go, size, true);
        go.AddComponent<engine::SpriteRenderer>();
        auto& moveable = go.AddComponent<beetle::Moveable>();
        moveable.hasVelocity = hasVelocity;
        moveable.SetWayIndex(way);
        engine().EndBuild();
        return go;
    }

    engine::GameObject& MakeAt(std::string name, engine::Vec3 at,
                               engine::Transform* parent = nullptr) {
        engine::GameObject& go = Make(std::move(name), parent);
        go.transform().localPosition = at;
        return go;
    }
    static engine::BoxCollider& Box(engine::GameObject& go, engine::Vec3 size, bool trigger) {
        auto& box = go.AddComponent<engine::BoxCollider>();
        box.size = size;
        box.isTrigger = trigger;
        return box;
    }
    static std::shared_ptr<const engine::AudioClip> Clip(std::string name) {
        auto clip = std::make_shared<engine::AudioClip>();
        clip->name = std::move(name);
        clip->length = 0.5f;
        return clip;
    }

    // One-shots started on this clip so far.
    int Played(const std::string& clip) {
        return engine().audio().recorder()->Count(engine::MixerEvent::Kind::Start, clip);
    }
    // Holds the car at a speed: the climb stops and the speed is set once.
    void HoldSpeed(float speed) {
        controller->StopAllRoutines();
        controller->SetBeetleSpeed(speed);
    }
    // Lane swipes that wait for each slide to end.
    void SwipeAndSettle(beetle::Swipe swipe, int times = 1) {
        for (int i = 0; i < times; ++i) {
            controller->SwipeDetected(swipe, {});
            StepSeconds(0.3);
        }
    }
    bool Exists(const char* name) { return scene().Find(name) != nullptr; }
    float CarX() const { return car->transform().position().x; }
    float CarY() const { return car->transform().position().y; }
    int Way() const { return controller->GetCurrentWayIndex(); }
    static float StayTime(int way) {
        return engine::Prefs::GetFloat(std::to_string(way) + "_stayTime", 0);
    }

    engine::GameObject* car = nullptr;
    engine::GameObject* sprite = nullptr;
    engine::Rigidbody* body = nullptr;
    beetle::BeetleController* controller = nullptr;
    beetle::GroundCheck* groundCheck = nullptr;
    beetle::SpriteAnimator* animator = nullptr;
    beetle::TimeManager* timeManager = nullptr;
    beetle::LevelManager* levelManager = nullptr;
    beetle::PointManager* pointManager = nullptr;
    beetle::CarEngineAudio* engineAudio = nullptr;
    beetle::GameplayTutorial* tutorial = nullptr;
    SpawnerProbe* spawner = nullptr;
    engine::Transform* shadow = nullptr;
    std::array<engine::Transform*, 4> ways{};
};

}  // namespace ride_testing

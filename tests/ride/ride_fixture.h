// The ride as the game authors it (AuthorRide: the car, its way markers and shadow, every
// manager, the overlay and popups, the road objects' templates), around a spawner probe that
// places no traffic, so each test puts on the road what it needs. Plus road objects on demand
// and small probes.
#pragma once

#include <array>
#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/ride_layout.h"
#include "content/ride_parts.h"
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

namespace ride_testing {

// Straight ahead of the camera at the origin: shows at the screen centre.
inline constexpr engine::Vec3 AheadOfCamera{0, 0, 10};

// Stands in for the spawner: reports a distance the test sets and counts the requests. It
// places no traffic and no finish line, so a ride runs as long as a test needs.
struct SpawnerProbe : beetle::Spawner {
    float distance = NoCarDistance;
    int requests = 0;
    int finishLines = 0;
    void Start() override {}  // places nothing and leaves the car's readiness to the test
    float GetLastSpawnedCarDistance() const override { return distance; }
    void LastEnemyCarIsCloseEnough() override { ++requests; }
    void SpawnFinishLineForLevel(int, float) override { ++finishLines; }
};

// Stands in for the car where a part of the ride is tested without the whole ride: it is the
// ride's car for everything that asks, standing still (speed 0), and starts nothing. Unless it
// drives, it asks the spawner for nothing either; a driving one needs its shadow set.
struct CarProbe : beetle::BeetleController {
    bool drives = false;
    void Awake() override { Instance() = this; }
    void Start() override {}
    void Update() override {
        if (drives) BeetleController::Update();
    }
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
    // More for the test to author in the ride's build, after the ride itself.
    std::function<void()> alsoAuthor = nullptr;
    int startFrames = 5;
};

class RideTest : public testing_support::EngineTest {
  protected:
    static constexpr float RoadTop = beetle::layout::RoadTopY;
    static constexpr float RestY = beetle::layout::CarRestY;
    static constexpr std::array<float, 4> WayX = beetle::layout::WayX;
    static constexpr int GroundLayer = beetle::layout::GroundLayer;

    ~RideTest() override { engine_.reset(); }

    void BuildRide(RideOptions options = {}) {
        if (options.tutorialShown) engine::Prefs::SetInt("tutorialShown", 1);
        engine().BeginBuild();
        spawner = &Make("Spawner").AddComponent<SpawnerProbe>();
        const beetle::RideParts ride = beetle::AuthorRide(scene(), *spawner);
        controller = &ride.car;
        car = &controller->gameObject();
        body = car->GetComponent<engine::Rigidbody>();
        groundCheck =
            car->transform().Find("GroundCheck")->gameObject().GetComponent<beetle::GroundCheck>();
        sprite = &car->transform().Find("Body")->gameObject();
        // On the car the animator is found before the sprite child's.
        animator = options.animatorOnCar ? &car->AddComponent<beetle::SpriteAnimator>()
                                         : sprite->GetComponent<beetle::SpriteAnimator>();
        for (std::size_t i = 0; i < ways.size(); ++i)
            ways[i] = controller->wayCoordinates[i].get();
        shadow = controller->shadow.get();
        timeManager = &ride.timer;
        levelManager = &ride.levels;
        pointManager = &ride.points;
        engineAudio = &ride.engineHum;
        tutorial = &ride.tutorial;
        if (options.alsoAuthor) options.alsoAuthor();
        engine().EndBuild();
        for (const engine::AuthoringProblem& problem : engine().CheckAuthoring(scene()))
            ADD_FAILURE() << problem.Describe();
        // Start runs, the ground check lands on the road.
        Step(options.startFrames);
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

    // One-shots started on this clip so far; "crash" is the sound bank's "Crash".
    int Played(std::string clip) {
        if (!clip.empty())
            clip[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(clip[0])));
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

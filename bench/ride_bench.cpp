// A ride frame as the player sees it: the authored ride scene at top speed with 50 road
// objects on the road, cars that pass the car removed at the back and new ones placed ahead.
#include <benchmark/benchmark.h>

#include "content/game_scenes.h"
#include "content/placeholder_art.h"
#include "content/ride_layout.h"
#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/sprite_renderer.h"
#include "ride/beetle_controller.h"
#include "ride/moveable.h"

namespace {

using namespace engine;
namespace L = beetle::layout;

// Keeps 50 road objects alive, as the spawner will: each one that goes is replaced far ahead.
struct Traffic : Component {
    Ref<GameObject> car;
    int placed = 0;
    void Update() override {
        const auto live = Engine::Current().FindObjectsOfType<beetle::Moveable>().size();
        for (std::size_t i = live; i < 50; ++i) {
            const int way = (placed++ % 3 == 2) ? 3 : static_cast<int>(placed % 2);  // never way 2
            const float z = 20.0f + static_cast<float>((placed * 37) % 220);
            GameObject& go = Instantiate(*car, Vec3{L::WayX[way], L::CarRestY, z}, Quat{});
            go.GetComponent<beetle::Moveable>()->SetWayIndex(way);
        }
    }
};

void BM_RideFrame(benchmark::State& state) {
    Engine e;
    e.log().echo = false;
    e.prefs().SetInt("tutorialShown", 1);
    beetle::RegisterGameScenes(e);
    e.LoadScene(beetle::MainSceneName);
    e.Frame(1.0 / 60);

    Scene& s = e.activeScene();
    GameObject& car = s.CreateTemplate("EnemyCar");
    car.AddComponent<Rigidbody>().useGravity = false;
    car.AddComponent<BoxCollider>().isTrigger = true;
    car.AddComponent<SpriteRenderer>().sprite = beetle::PlaceholderSprite("car", 170, 140);
    car.AddComponent<beetle::Moveable>().hasVelocity = true;
    s.CreateObject("Traffic").AddComponent<Traffic>().car = &car;
    for (int i = 0; i < 6 * 60; ++i)
        e.Frame(1.0 / 60);  // top speed, traffic flowing

    for (auto _ : state)
        e.Frame(1.0 / 60);
    state.counters["roadObjects"] =
        static_cast<double>(e.FindObjectsOfType<beetle::Moveable>().size());
}
BENCHMARK(BM_RideFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

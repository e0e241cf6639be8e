// One engine frame as a busy ride has it: 200 components updating, 100 trigger volumes moving
// toward a car body and wrapping around, with the car's trigger reporting contacts.
#include <benchmark/benchmark.h>

#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"

namespace {

using namespace engine;

// Stands for a controller's per-frame work: read the clock, move a little.
struct Busy : Component {
    float phase = 0;
    void Update() override {
        phase += Time::deltaTime();
        transform().localPosition.x = phase * 0.001f;
    }
};

// A road object: moves on its body and comes back to the far end once it has passed.
struct Looping : Component {
    int contacts = 0;
    void Update() override {
        if (transform().localPosition.z < -20) transform().localPosition.z += 200;
    }
    void OnTriggerEnter(Collider&) override { ++contacts; }
};

void BM_RideLikeFrame(benchmark::State& state) {
    EngineSetup setup;
    Engine e(std::move(setup));
    e.log().echo = false;
    Scene& s = e.activeScene();
    for (int i = 0; i < 200; ++i)
        s.CreateObject("busy").AddComponent<Busy>();

    GameObject& car = s.CreateObject("car");
    car.AddComponent<Rigidbody>().useGravity = false;
    car.AddComponent<BoxCollider>().isTrigger = true;

    for (int i = 0; i < 100; ++i) {
        GameObject& go = s.CreateObject("mover");
        go.transform().localPosition = {static_cast<float>(i % 4) * 2.5f - 3.75f, 0, i * 2.0f};
        auto& body = go.AddComponent<Rigidbody>();
        body.useGravity = false;
        body.velocity = {0, 0, -40};
        go.AddComponent<BoxCollider>().isTrigger = true;
        go.AddComponent<Looping>();
    }
    for (int i = 0; i < 10; ++i)
        e.Frame(1.0 / 60.0);  // everything started

    for (auto _ : state)
        e.Frame(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RideLikeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

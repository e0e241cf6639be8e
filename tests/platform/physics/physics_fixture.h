// A fresh engine plus the few helpers physics tests share: boxes, bodies, a component that
// writes down the trigger reports its object receives, and frames of exactly one fixed step.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "support/engine_fixture.h"

namespace physics_testing {

struct TriggerLog : engine::Component {
    std::vector<std::string> entries;  // "Enter:other", "Stay:other", "Exit:other"
    void OnTriggerEnter(engine::Collider& c) override { entries.push_back("Enter:" + c.name()); }
    void OnTriggerStay(engine::Collider& c) override { entries.push_back("Stay:" + c.name()); }
    void OnTriggerExit(engine::Collider& c) override { entries.push_back("Exit:" + c.name()); }
    int Count(std::string_view phase) const {
        int n = 0;
        for (const std::string& e : entries)
            if (e.compare(0, phase.size(), phase) == 0) ++n;
        return n;
    }
    // Consecutive repeats collapsed: {"Enter:a", "Stay:a" x 19, "Exit:a"} -> 3 entries.
    std::vector<std::string> Runs() const {
        std::vector<std::string> out;
        for (const std::string& e : entries)
            if (out.empty() || out.back() != e) out.push_back(e);
        return out;
    }
};

class PhysicsTest : public testing_support::EngineTest {
  protected:
    static constexpr double Fixed = 0.02;

    engine::PhysicsWorld& world() { return engine().physics(); }
    // Frames of one fixed step each.
    void StepFixed(int steps = 1) { Step(steps, Fixed); }

    engine::GameObject& MakeAt(std::string name, engine::Vec3 at,
                               engine::Transform* parent = nullptr) {
        engine::GameObject& go = Make(std::move(name), parent);
        go.transform().localPosition = at;
        return go;
    }
    static engine::BoxCollider& AddBox(engine::GameObject& go, engine::Vec3 size = {1, 1, 1},
                                       bool trigger = false) {
        auto& box = go.AddComponent<engine::BoxCollider>();
        box.size = size;
        box.isTrigger = trigger;
        return box;
    }
    static engine::Rigidbody& AddBody(engine::GameObject& go, engine::Vec3 velocity = {},
                                      bool gravity = false, bool kinematic = false) {
        auto& body = go.AddComponent<engine::Rigidbody>();
        body.velocity = velocity;
        body.useGravity = gravity;
        body.isKinematic = kinematic;
        return body;
    }
};

}  // namespace physics_testing

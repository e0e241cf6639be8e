// A fresh engine on the headless backend for each test: memory store, seed 1, quiet log,
// a fixed frame step. Tests author the few objects a behaviour needs and step frames.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/core/engine.h"

namespace testing_support {

inline constexpr double FrameStep = 1.0 / 60.0;

class EngineTest : public ::testing::Test {
  protected:
    EngineTest();
    ~EngineTest() override;

    engine::Engine& engine() { return *engine_; }
    engine::Scene& scene() { return engine_->activeScene(); }
    engine::GameObject& Make(std::string name, engine::Transform* parent = nullptr);
    void Step(int frames = 1, double dt = FrameStep);
    // Steps frames of dt until at least this much real time has passed.
    void StepSeconds(double seconds, double dt = FrameStep);
    // The one live component of this type in the scene (a test fails if there are more).
    template <typename T>
    T& Only() {
        auto all = engine().FindObjectsOfType<T>();
        EXPECT_EQ(all.size(), 1u);
        if (all.empty()) throw std::logic_error("none in the scene");
        return *all.front();
    }
    // Recreates the engine with a different setup (the old one goes first).
    void Recreate(engine::EngineSetup setup);

    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace testing_support

// A fresh engine on the headless backend for each test: memory store, seed 1, quiet log,
// a fixed frame step. Tests author the few objects a behaviour needs and step frames.
#pragma once

#include <gtest/gtest.h>

#include <memory>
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
    // Recreates the engine with a different setup (the old one goes first).
    void Recreate(engine::EngineSetup setup);

    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace testing_support

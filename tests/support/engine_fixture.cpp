/*
 * Builds, replaces and steps the engine under each test; the constructor and a mid-test swap share
 * one path.
 */
#include "support/engine_fixture.h"

namespace testing_support {

EngineTest::EngineTest() {
    Recreate({});
}

EngineTest::~EngineTest() {
    engine_.reset();
}

void EngineTest::Recreate(engine::EngineSetup setup) {
    // Without this, the new engine would be built while the old one still lives.
    engine_.reset();
    engine_ = std::make_unique<engine::Engine>(std::move(setup));
    engine_->log().echo = false;
}

engine::GameObject& EngineTest::Make(std::string name, engine::Transform* parent) {
    return scene().CreateObject(std::move(name), parent);
}

void EngineTest::Step(int frames, double dt) {
    for (int i = 0; i < frames; ++i)
        engine_->Frame(dt);
}

void EngineTest::StepSeconds(double seconds, double dt) {
    // Nearest whole frame: 1 second at 1/60 gives 60, even if the division lands just below; zero
    // still steps once.
    const int frames = static_cast<int>(seconds / dt + 0.5);
    Step(frames < 1 ? 1 : frames, dt);
}

}  // namespace testing_support

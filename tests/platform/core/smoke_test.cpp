/*
 * Checks the basic loop: a component added to an object gets one Update for each frame stepped.
 */
#include "support/engine_fixture.h"

namespace {

using testing_support::EngineTest;

struct Counter : engine::Component {
    int updates = 0;
    void Update() override { ++updates; }
};

TEST_F(EngineTest, ComponentUpdatesEveryFrame) {
    auto& c = Make("a").AddComponent<Counter>();
    Step(3);
    EXPECT_EQ(c.updates, 3);
}

}  // namespace

// The fixed step: how frames of any length become steps of 0.02 s (remainders carried, time
// scale applied, at most eight per frame), and how a step moves bodies.
#include <vector>

#include "physics_fixture.h"
#include "platform/core/time.h"
#include "platform/physics/physics.h"

namespace {

using engine::GameObject;
using engine::Rigidbody;
using engine::Vec3;
using physics_testing::PhysicsTest;

// The frames are lengths in real seconds, before the time scale; steps is the total expected over
// all of them.
struct FrameCase {
    const char* what;
    float timeScale;
    std::vector<double> frames;
    int steps;
};

class FixedStepTest : public PhysicsTest {};

TEST_F(FixedStepTest, FramesBecomeWholeStepsWithTheRemainderCarried) {
    const FrameCase cases[] = {
        {"one 0.05 s frame", 1, {0.05}, 2},
        {"the remainder carries", 1, {0.05, 0.05}, 5},
        {"short frames add up", 1, {0.01, 0.01}, 1},
        {"a second at 60 fps", 1, std::vector<double>(60, 1.0 / 60), 50},
        {"time scale 0", 0, std::vector<double>(10, 0.05), 0},
        {"half speed", 0.5f, {0.04, 0.04}, 2},
        {"a hitch runs eight steps", 1, {1.0 / 3}, 8},
        {"a hitch drops the rest", 1, {1.0 / 3, 0.02}, 9},
        {"a longer hitch is clamped first", 1, {2.0}, 8},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new engine for each case, so no remainder, step count or time scale leaks into the
        // next.
        Recreate({});
        engine::Time::SetTimeScale(c.timeScale);
        GameObject& go = Make("mover");
        AddBody(go, {1, 0, 0});
        for (double dt : c.frames)
            engine().Frame(dt);
        EXPECT_EQ(world().stepCount(), static_cast<std::uint64_t>(c.steps));
        // At one unit per second each step moves the body 0.02, so the position confirms the step
        // count independently.
        EXPECT_NEAR(go.transform().position().x, 0.02f * c.steps, 1e-5f);
    }
}

// Ten steps are 0.2 s. The sum 1 + 2 + ... + 10 = 55 puts the fall at about -0.2158; moving before
// updating the velocity would give 45 and about -0.1766, well outside the tolerance.
TEST_F(FixedStepTest, GravityChangesVelocityOnlyWhenUsed) {
    GameObject& floating = Make("floating");
    Rigidbody& still = AddBody(floating, {1, 2, 3}, /*gravity=*/false);
    GameObject& falling = Make("falling");
    Rigidbody& drop = AddBody(falling, {}, /*gravity=*/true);
    StepFixed(10);
    EXPECT_EQ(still.velocity, (Vec3{1, 2, 3}));
    EXPECT_NEAR(floating.transform().position().z, 3 * 0.2f, 1e-5f);
    EXPECT_NEAR(drop.velocity.y, -9.81f * 0.2f, 1e-4f);
    // Velocity first, then position, step by step: 0.02^2 * g * (1 + 2 + ... + 10).
    EXPECT_NEAR(falling.transform().position().y, -0.0004f * 9.81f * 55, 1e-4f);

    // Gravity can change while bodies are moving. It now pulls along z, where the falling body had
    // no speed yet, so 0.2 s at 1 gives exactly the new part.
    engine::Physics::SetGravity({0, 0, 1});
    EXPECT_EQ(engine::Physics::gravity(), (Vec3{0, 0, 1}));
    StepFixed(10);
    EXPECT_NEAR(drop.velocity.z, 0.2f, 1e-5f);
    EXPECT_EQ(still.velocity, (Vec3{1, 2, 3}));
}

// The bodies that must stay put all have a velocity, so a step that wrongly took one in would show
// in its position.
TEST_F(FixedStepTest, OnlyAwakeDynamicBodiesMove) {
    GameObject& kinematic = Make("kinematic");
    AddBody(kinematic, {1, 0, 0}, true, /*kinematic=*/true);
    GameObject& inactive = Make("inactive");
    AddBody(inactive, {1, 0, 0}, true);
    inactive.SetActive(false);
    GameObject& disabled = Make("disabled");
    AddBody(disabled, {1, 0, 0}, true).enabled = false;
    GameObject& proto = scene().CreateTemplate("proto");
    AddBody(proto, {1, 0, 0});
    GameObject& parent = Make("parent");
    // Without allowing for this scale, the child would move 0.4 in the world instead of 0.2.
    parent.transform().localScale = {2, 2, 2};
    GameObject& child = Make("child", &parent.transform());
    AddBody(child, {1, 0, 0});

    StepFixed(10);
    for (GameObject* still : {&kinematic, &inactive, &disabled, &proto})
        EXPECT_EQ(still->transform().position(), Vec3{}) << still->name;
    // Velocity is in world units, whatever the parent's scale.
    EXPECT_NEAR(child.transform().position().x, 0.2f, 1e-5f);
}

}  // namespace

// Moving bodies against static solid boxes: landing and resting on the road, jumping off it
// again, sliding over the joint of two road pieces, and the push-out it all rests on.
#include <algorithm>
#include <string>
#include <vector>

#include "physics_fixture.h"
#include "platform/physics/push_out.h"

namespace {

using engine::Aabb;
using engine::GameObject;
using engine::Rigidbody;
using engine::Vec3;
using physics_testing::PhysicsTest;
using physics_testing::TriggerLog;

class SolidContactTest : public PhysicsTest {
  protected:
    // A unit car over a road whose top is y = 0.5, with a thin ground-check trigger just
    // under the car's floor (it reaches 0.05 into the road while the car rests).
    void SetUpCarAboveRoad(bool kinematicRoad) {
        GameObject& road = MakeAt("road", {0, 0, 0});
        AddBox(road, {10, 1, 10});
        if (kinematicRoad) AddBody(road, {}, false, true);
        GameObject& car = MakeAt("car", {0, 3, 0});
        body = &AddBody(car, {}, /*gravity=*/true);
        AddBox(car);
        GameObject& check = MakeAt("groundCheck", {0, -0.5f, 0}, &car.transform());
        AddBox(check, {0.8f, 0.1f, 0.8f}, true);
        groundLog = &check.AddComponent<TriggerLog>();
        // A trigger flush with the car's own box only touches the road: touching counts.
        GameObject& skin = MakeAt("skin", {0, 0, 0}, &car.transform());
        AddBox(skin, {1, 1, 1}, true);
        skinLog = &skin.AddComponent<TriggerLog>();
    }
    float carY() const { return body->transform().position().y; }

    Rigidbody* body = nullptr;
    TriggerLog* groundLog = nullptr;
    TriggerLog* skinLog = nullptr;
};

TEST_F(SolidContactTest, FallingCarRestsOnTheRoadAndItsGroundCheckStays) {
    for (const bool kinematicRoad : {false, true}) {
        SCOPED_TRACE(kinematicRoad ? "road with a kinematic body" : "road without a body");
        Recreate({});
        SetUpCarAboveRoad(kinematicRoad);
        StepFixed(100);
        EXPECT_NEAR(carY(), 1.0f, 1e-3f);
        EXPECT_EQ(body->velocity.y, 0.0f);
        EXPECT_EQ(groundLog->Count("Enter"), 1);
        EXPECT_EQ(groundLog->Count("Exit"), 0);
        const auto before = groundLog->entries.size();
        StepFixed(10);
        EXPECT_NEAR(carY(), 1.0f, 1e-3f);
        EXPECT_EQ(groundLog->entries.size(), before + 10);
        EXPECT_EQ(groundLog->entries.back(), "Stay:road");
        EXPECT_EQ(skinLog->Runs(), (std::vector<std::string>{"Enter:road", "Stay:road"}));
    }
}

TEST_F(SolidContactTest, CarJumpsFromRestAndLandsAgain) {
    SetUpCarAboveRoad(false);
    StepFixed(100);
    body->velocity.y = 5;
    float highest = carY();
    for (int i = 0; i < 100; ++i) {
        StepFixed(1);
        highest = std::max(highest, carY());
    }
    EXPECT_GT(highest, 2.0f);
    EXPECT_NEAR(carY(), 1.0f, 1e-3f);
    EXPECT_EQ(body->velocity.y, 0.0f);
    EXPECT_EQ(groundLog->Count("Enter"), 2);
    EXPECT_EQ(groundLog->Count("Exit"), 1);
}

TEST_F(SolidContactTest, CarSlidesOverTheJointOfTwoRoadPieces) {
    // The piece ahead comes first, so a naive pass meets its edge before the piece the car
    // stands on; the car's nose passes the joint by only 2 mm in one step, less than it sinks.
    GameObject& ahead = MakeAt("ahead", {0, 0, 5});
    AddBox(ahead, {4, 1, 10});
    GameObject& under = MakeAt("under", {0, 0, -5});
    AddBox(under, {4, 1, 10});
    GameObject& car = MakeAt("car", {0, 1, -5.498f});
    Rigidbody& rb = AddBody(car, {0, 0, 5}, true);
    AddBox(car);
    StepFixed(100);
    EXPECT_EQ(rb.velocity.z, 5.0f);
    EXPECT_NEAR(car.transform().position().z, -5.498f + 10.0f, 1e-3f);
    EXPECT_NEAR(car.transform().position().y, 1.0f, 1e-3f);
}

TEST_F(SolidContactTest, WallStopsOnlyTheVelocityIntoIt) {
    GameObject& wall = MakeAt("wall", {0, 0, 3});
    AddBox(wall, {10, 10, 1});
    GameObject& car = MakeAt("car", {0, 0, 0});
    Rigidbody& rb = AddBody(car, {1, 0, 10});
    AddBox(car);
    StepFixed(30);
    EXPECT_NEAR(car.transform().position().z, 2.0f, 1e-4f);  // flush against the wall
    EXPECT_EQ(rb.velocity.z, 0.0f);
    EXPECT_EQ(rb.velocity.x, 1.0f);
    EXPECT_NEAR(car.transform().position().x, 0.6f, 1e-4f);
}

TEST_F(SolidContactTest, IgnoredLayersAndTriggersDoNotBlock) {
    for (const bool trigger : {false, true}) {
        Recreate({});
        GameObject& road = MakeAt("road", {0, 0, 0});
        road.layer = 9;
        AddBox(road, {10, 1, 10}, trigger);
        GameObject& car = MakeAt("car", {0, 1, 0});
        car.layer = 8;
        AddBody(car, {}, true);
        AddBox(car);
        if (!trigger) world().IgnoreLayerCollision(8, 9);
        StepFixed(50);
        EXPECT_LT(car.transform().position().y, -2.0f);
    }
}

struct PushCase {
    const char* what;
    Aabb moving;
    Aabb fixed;
    Vec3 push;
};

TEST(PushOut, MovesAlongTheAxisOfLeastPenetration) {
    const Aabb road{{-5, -1, -5}, {5, 0, 5}};
    const PushCase cases[] = {
        {"sunk into the top", {{0, -0.1f, 0}, {1, 0.9f, 1}}, road, {0, 0.1f, 0}},
        {"pressed in from below", {{0, -1.9f, 0}, {1, -0.9f, 1}}, road, {0, -0.1f, 0}},
        {"nose into the side", {{-5.5f, -0.8f, 0}, {-4.8f, -0.2f, 1}}, road, {-0.2f, 0, 0}},
        {"far end", {{0, -0.8f, 4.7f}, {1, -0.2f, 5.5f}}, road, {0, 0, 0.3f}},
        {"resting on the face", {{0, 0, 0}, {1, 1, 1}}, road, {0, 0, 0}},
        {"apart", {{0, 2, 0}, {1, 3, 1}}, road, {0, 0, 0}},
        {"equal on a corner goes up", {{4.75f, -0.25f, 0}, {5.75f, 0.75f, 1}}, road, {0, 0.25f, 0}},
    };
    for (const PushCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Vec3 p = engine::PushOut(c.moving, c.fixed);
        EXPECT_NEAR(p.x, c.push.x, 1e-5f);
        EXPECT_NEAR(p.y, c.push.y, 1e-5f);
        EXPECT_NEAR(p.z, c.push.z, 1e-5f);
    }
}

}  // namespace

// Trigger reports: the enter/stay/exit sequence on both sides, which pairs report at all,
// who receives them, and callbacks that destroy, create or switch off colliders.
#include <ostream>
#include <string>
#include <vector>

#include "physics_fixture.h"
#include "platform/physics/physics.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using physics_testing::PhysicsTest;
using physics_testing::TriggerLog;
using Lines = std::vector<std::string>;

class TriggerTest : public PhysicsTest {
  protected:
    // A unit box moving +z at 5 m/s (0.1 per step) towards a unit trigger at the origin. It
    // starts off the step grid, so it overlaps in steps 21..40 with no face-to-face step.
    void SetUpPassThrough(bool moverIsTrigger = false) {
        GameObject& gate = MakeAt("gate", {0, 0, 0});
        AddBox(gate, {1, 1, 1}, !moverIsTrigger);
        gateLog = &gate.AddComponent<TriggerLog>();
        GameObject& car = MakeAt("car", {0, 0, -3.05f});
        AddBody(car, {0, 0, 5});
        AddBox(car, {1, 1, 1}, moverIsTrigger);
        carLog = &car.AddComponent<TriggerLog>();
    }
    TriggerLog* gateLog = nullptr;
    TriggerLog* carLog = nullptr;
};

TEST_F(TriggerTest, PassingThroughEntersStaysAndExitsOnBothSides) {
    for (const bool moverIsTrigger : {false, true}) {
        SCOPED_TRACE(moverIsTrigger ? "the moving box is the trigger" : "the gate is the trigger");
        Recreate({});
        SetUpPassThrough(moverIsTrigger);
        StepFixed(20);
        EXPECT_TRUE(carLog->entries.empty());
        StepFixed(1);
        EXPECT_EQ(carLog->entries, Lines{"Enter:gate"});
        EXPECT_EQ(gateLog->entries, Lines{"Enter:car"});
        StepFixed(40);
        EXPECT_EQ(carLog->Runs(), (Lines{"Enter:gate", "Stay:gate", "Exit:gate"}));
        EXPECT_EQ(gateLog->Runs(), (Lines{"Enter:car", "Stay:car", "Exit:car"}));
        EXPECT_EQ(carLog->Count("Stay"), 19);
        EXPECT_EQ(gateLog->Count("Stay"), 19);
        EXPECT_EQ(world().overlappingPairs(), 0u);
    }
}

TEST_F(TriggerTest, ReportsFollowFixedStepsNotFrames) {
    SetUpPassThrough();
    // Frames of 0.05 s run two or three steps each: one report per step, none per frame.
    StepSeconds(1.0, 0.05);
    EXPECT_EQ(world().stepCount(), 50u);
    EXPECT_EQ(carLog->Count("Enter"), 1);
    EXPECT_EQ(carLog->Count("Stay"), 19);
    EXPECT_EQ(carLog->Count("Exit"), 1);
}

struct PairCase {
    const char* name;
    bool body;  // the first box has a (kinematic) body
    bool firstTrigger;
    bool secondTrigger;
    bool sameBody;         // the second box is a child of the first one's body
    int ignoreA, ignoreB;  // layers ignored against each other (-1: none)
    bool reports;
};

void PrintTo(const PairCase& c, std::ostream* os) {
    *os << c.name;
}

class PairFilterTest : public PhysicsTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(PairFilterTest, OverlappingPairReportsOnlyWhenItMay) {
    const PairCase& c = GetParam();
    GameObject& first = MakeAt("first", {0, 0, 0});
    first.layer = 3;
    if (c.body) AddBody(first, {}, false, /*kinematic=*/true);
    AddBox(first, {1, 1, 1}, c.firstTrigger);
    auto& firstLog = first.AddComponent<TriggerLog>();
    GameObject& second = MakeAt("second", {0, 0.5f, 0}, c.sameBody ? &first.transform() : nullptr);
    second.layer = 5;
    AddBox(second, {1, 1, 1}, c.secondTrigger);
    auto& secondLog = second.AddComponent<TriggerLog>();
    if (c.ignoreA >= 0) engine::Physics::IgnoreLayerCollision(c.ignoreA, c.ignoreB);

    StepFixed(3);
    const Lines expectedFirst = c.reports ? Lines{"Enter:second", "Stay:second"} : Lines{};
    const Lines expectedSecond = c.reports ? Lines{"Enter:first", "Stay:first"} : Lines{};
    EXPECT_EQ(firstLog.Runs(), expectedFirst);
    EXPECT_EQ(secondLog.Runs(), expectedSecond);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PairFilterTest,
    ::testing::Values(PairCase{"BodyWithTrigger", true, true, false, false, -1, -1, true},
                      PairCase{"BodyAgainstTrigger", true, false, true, false, -1, -1, true},
                      PairCase{"NoBodyEitherSide", false, true, true, false, -1, -1, false},
                      PairCase{"NeitherIsTrigger", true, false, false, false, -1, -1, false},
                      PairCase{"LayersIgnored", true, true, false, false, 5, 3, false},
                      PairCase{"OtherLayersIgnored", true, true, false, false, 3, 4, true},
                      PairCase{"CollidersOfOneBody", true, true, true, true, -1, -1, false}),
    [](const ::testing::TestParamInfo<PairCase>& info) { return std::string(info.param.name); });

TEST_F(TriggerTest, ReportsReachTheCollidersOwnObjectOnly) {
    // A body with a trigger on a child: the child's components hear of the contact, the
    // body's do not, and a disabled component on the child stays silent.
    GameObject& car = MakeAt("car", {0, 5, 0});
    AddBody(car, {}, false, true);
    auto& carLog = car.AddComponent<TriggerLog>();
    GameObject& sensor = MakeAt("sensor", {0, -5, 0}, &car.transform());
    AddBox(sensor, {1, 1, 1}, true);
    auto& sensorLog = sensor.AddComponent<TriggerLog>();
    auto& secondSensorLog = sensor.AddComponent<TriggerLog>();
    auto& disabledLog = sensor.AddComponent<TriggerLog>();
    disabledLog.enabled = false;
    GameObject& road = MakeAt("road", {0, 0, 0});
    AddBox(road, {4, 1, 4});
    auto& roadLog = road.AddComponent<TriggerLog>();

    StepFixed(1);
    EXPECT_EQ(sensorLog.entries, Lines{"Enter:road"});
    EXPECT_EQ(secondSensorLog.entries, Lines{"Enter:road"});
    EXPECT_EQ(roadLog.entries, Lines{"Enter:sensor"});
    EXPECT_TRUE(carLog.entries.empty());
    EXPECT_TRUE(disabledLog.entries.empty());
}

TEST_F(TriggerTest, SwitchingASideOffExitsAndBackOnEntersAgain) {
    enum class Off { Collider, Object, Parent };
    for (const Off how : {Off::Collider, Off::Object, Off::Parent}) {
        SCOPED_TRACE(static_cast<int>(how));
        Recreate({});
        GameObject& holder = Make("holder");
        GameObject& gate = MakeAt("gate", {0, 0, 0}, &holder.transform());
        auto& gateBox = AddBox(gate, {1, 1, 1}, true);
        auto& gateLog = gate.AddComponent<TriggerLog>();
        GameObject& car = MakeAt("car", {0, 0, 0});
        AddBody(car, {}, false, true);
        AddBox(car);
        auto& carLog = car.AddComponent<TriggerLog>();
        const auto setOn = [&](bool on) {
            if (how == Off::Collider) gateBox.enabled = on;
            if (how == Off::Object) gate.SetActive(on);
            if (how == Off::Parent) holder.SetActive(on);
        };

        StepFixed(2);
        setOn(false);
        StepFixed(2);
        setOn(true);
        StepFixed(1);
        EXPECT_EQ(carLog.entries, (Lines{"Enter:gate", "Stay:gate", "Exit:gate", "Enter:gate"}));
        // The switched-off side hears nothing while off; its own components were asleep
        // only when the object went, not when the collider alone was disabled.
        const Lines gateExpected = how == Off::Collider
                                       ? Lines{"Enter:car", "Stay:car", "Exit:car", "Enter:car"}
                                       : Lines{"Enter:car", "Stay:car", "Enter:car"};
        EXPECT_EQ(gateLog.entries, gateExpected);
    }
}

// Destroys its own object (a picked-up coin) when something enters.
struct DestroySelfOnEnter : engine::Component {
    int* enters = nullptr;  // outlives the component, which is gone after the frame
    void OnTriggerEnter(engine::Collider&) override {
        ++*enters;
        engine::Destroy(gameObject());
    }
};

TEST_F(TriggerTest, ColliderDestroyedInItsOwnEnterIsDroppedWithoutExit) {
    GameObject& coin = MakeAt("coin", {0, 0, 0});
    AddBox(coin, {1, 1, 1}, true);
    int enters = 0;
    coin.AddComponent<DestroySelfOnEnter>().enters = &enters;
    GameObject& car = MakeAt("car", {0, 0, -1.05f});
    AddBody(car, {0, 0, 5});
    AddBox(car);
    auto& carLog = car.AddComponent<TriggerLog>();

    StepFixed(1);
    // Both sides hear of the contact the coin's own callback ended.
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(carLog.entries, Lines{"Enter:coin"});
    EXPECT_EQ(scene().Find("coin"), nullptr);
    EXPECT_EQ(world().overlappingPairs(), 0u);
    StepFixed(20);
    EXPECT_EQ(carLog.entries, Lines{"Enter:coin"});
}

// Destroys the collider it touches, then spawns a fresh copy of a template in its place.
struct Respawner : engine::Component {
    engine::Ref<GameObject> prototype;
    int spawned = 0;
    void OnTriggerEnter(engine::Collider& other) override {
        engine::Destroy(other.gameObject());
        if (spawned++ < 2) engine::Instantiate(*prototype, {0, 0, 0}, {});
    }
};

TEST_F(TriggerTest, CallbacksMayDestroyTheOtherSideAndCreateNewColliders) {
    GameObject& proto = scene().CreateTemplate("box");
    AddBox(proto, {1, 1, 1}, true);
    auto& protoLog = proto.AddComponent<TriggerLog>();
    GameObject& car = MakeAt("car", {0, 0, 0});
    AddBody(car, {}, false, true);
    AddBox(car);
    auto& respawner = car.AddComponent<Respawner>();
    respawner.prototype = &proto;
    auto& carLog = car.AddComponent<TriggerLog>();

    StepFixed(2);
    EXPECT_EQ(respawner.spawned, 0);  // a template takes no part
    engine::Instantiate(proto, {0, 0, 0}, {});
    StepFixed(5);
    // Each clone entered once, was destroyed by the car, and was replaced the next step.
    EXPECT_EQ(respawner.spawned, 3);
    EXPECT_EQ(carLog.entries, (Lines{"Enter:box", "Enter:box", "Enter:box"}));
    EXPECT_TRUE(protoLog.entries.empty());
    EXPECT_EQ(world().overlappingPairs(), 0u);
}

}  // namespace

// Road objects: the crash of an enemy car into the car in its way, removal at the destroyers
// behind the car (the finish line passes the front one), pick-ups, velocities that follow
// the speed event, and sprites.
#include <ostream>

#include "ride_fixture.h"

namespace {

using beetle::BeetleController;
using beetle::CollectibleType;
using beetle::Swipe;
using engine::GameObject;
using engine::Vec3;
using ride_testing::RideTest;

class RoadObjectTest : public RideTest {
  protected:
    GameObject& MakeDestroyer(const char* name, float z) {
        GameObject& d = MakeAt(name, {0, 0, z});
        Box(d, {20, 10, 1}, true);
        return d;
    }
    static float VelocityZ(GameObject& go) {
        return go.GetComponent<engine::Rigidbody>()->velocity.z;
    }
};

struct CrashCase {
    const char* name;
    bool hasVelocity;
    int objectWay;
    Swipe slide;  // swiped as the object sets off; None: the car stays
    bool crashes;
};

void PrintTo(const CrashCase& c, std::ostream* os) {
    *os << c.name;
}

class CrashWayTest : public RideTest, public ::testing::WithParamInterface<CrashCase> {};

TEST_P(CrashWayTest, OnlyAnEnemyCarInTheCarsWayCrashesIntoIt) {
    const CrashCase& c = GetParam();
    BuildRide();
    HoldSpeed(55);
    // Wide enough to reach the car wherever it is on its slide: only the ways decide.
    GameObject& object =
        MakeRoadObject("Enemy", {0, RestY, 3}, c.hasVelocity, c.objectWay, {20, 1, 1});
    controller->SwipeDetected(c.slide, {});
    StepSeconds(0.15);
    // Past the car by now, unless the crash slowed the car below traffic and it pulled away.
    if (!c.crashes) {
        ASSERT_LT(object.transform().position().z, 0.0f);
    }
    EXPECT_EQ(Played("crash"), c.crashes ? 1 : 0);
    EXPECT_EQ(controller->GetBeetleSpeed() < 10, c.crashes);
    EXPECT_TRUE(Exists("Enemy"));  // a crash leaves the enemy car on the road
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CrashWayTest,
    ::testing::Values(CrashCase{"EnemyInTheCarsWay", true, 2, Swipe::None, true},
                      CrashCase{"EnemyInAnotherWay", true, 1, Swipe::None, false},
                      CrashCase{"StillObjectInTheCarsWay", false, 2, Swipe::None, false},
                      CrashCase{"EnemyInTheWayTheCarSlidesInto", true, 3, Swipe::Right, true},
                      CrashCase{"EnemyInTheWayTheCarLeaves", true, 2, Swipe::Right, false}),
    [](const ::testing::TestParamInfo<CrashCase>& info) { return std::string(info.param.name); });

TEST_F(RoadObjectTest, DestroyersBehindTheCarRemoveRoadObjectsButTheFrontOneSparesTheFinishLine) {
    struct Case {
        const char* object;
        const char* destroyer;
        bool survives;
    };
    for (const Case c :
         {Case{"FinishLine", "DestroyerFront", true}, Case{"FinishLine", "DestroyerBack", false},
          Case{"FinishLine", "Fence", true}, Case{"Enemy", "DestroyerFront", false},
          Case{"Diamond", "DestroyerFront", false}, Case{"Diamond", "DestroyerBack", false}}) {
        SCOPED_TRACE(testing::Message() << c.object << " at " << c.destroyer);
        Recreate({});
        BuildRide();
        HoldSpeed(0);
        MakeDestroyer(c.destroyer, -50);
        MakeRoadObject(c.object, {0, 0, -50}, std::string_view(c.object) == "Enemy", 0);
        Step(3);
        EXPECT_EQ(Exists(c.object), c.survives);
    }
}

TEST_F(RoadObjectTest, FinishLineDrivesThroughTheFrontDestroyerAndGoesAtTheBackOne) {
    BuildRide();
    HoldSpeed(50);
    // The ride's own removal volumes: the front one ahead of where traffic appears, the back one
    // behind the car.
    constexpr float front = beetle::layout::DestroyerFrontZ;
    constexpr float back = beetle::layout::DestroyerBackZ;
    GameObject& line = MakeRoadObject("FinishLine", {0, 0, front + 5}, false, 0, {20, 0.1f, 1});
    StepSeconds(0.5);  // 25 units: through the front one
    ASSERT_TRUE(Exists("FinishLine"));
    EXPECT_LT(line.transform().position().z, front - 15);
    StepSeconds((front - 15 - back) / 50 - 0.2);
    ASSERT_TRUE(Exists("FinishLine")) << "still short of the back one";
    StepSeconds(0.5);
    EXPECT_FALSE(Exists("FinishLine"));
}

TEST_F(RoadObjectTest, PickUpTouchedByTheCarReportsOnceAndGoes) {
    for (const CollectibleType type : {CollectibleType::DiamondRed, CollectibleType::DiamondPurple,
                                       CollectibleType::DiamondGreen, CollectibleType::DiamondBlue,
                                       CollectibleType::ExtraTime5}) {
        SCOPED_TRACE(beetle::CollectibleTypeName(type));
        Recreate({});
        BuildRide();
        HoldSpeed(30);
        const bool clock = type == CollectibleType::ExtraTime5;
        GameObject& pickUp = MakeRoadObject("PickUp", {WayX[2], RestY, 3}, false, 2);
        pickUp.tag = clock ? "ExtraTime" : "Diamond";
        pickUp.AddComponent<beetle::Collectible>().type = type;
        pickUp.GetComponent<beetle::Collectible>()->SetWayIndex(2);
        StepSeconds(0.5);
        EXPECT_FALSE(Exists("PickUp"));
        for (int colour = 0; colour < beetle::DiamondColourCount; ++colour) {
            const auto c = static_cast<CollectibleType>(colour);
            EXPECT_EQ(pointManager->GetDiamondCount(c), c == type ? 1 : 0);
        }
        EXPECT_EQ(Played("diamond"), 1);
    }
}

TEST_F(RoadObjectTest, PickUpTouchedByAnythingButTheCarStays) {
    BuildRide();
    HoldSpeed(0);
    GameObject& pickUp = MakeRoadObject("PickUp", {WayX[0], RestY, 20}, false, 0);
    pickUp.AddComponent<beetle::Collectible>().type = CollectibleType::DiamondBlue;
    // An enemy car driving through it, and the road it lies on.
    GameObject& enemy = MakeRoadObject("Enemy", {WayX[0], RestY, 22}, true, 0);
    Step(2);
    enemy.GetComponent<engine::Rigidbody>()->velocity = {0, 0, -20};
    StepSeconds(0.5);
    ASSERT_LT(enemy.transform().position().z, 19.0f);
    EXPECT_TRUE(Exists("PickUp"));
    EXPECT_EQ(pointManager->GetDiamondCount(CollectibleType::DiamondBlue), 0);
}

TEST_F(RoadObjectTest, VelocitiesFollowTheSpeedEventAndGoneObjectsAreNotCalled) {
    BuildRide();
    HoldSpeed(40);
    GameObject& enemy = MakeRoadObject("Enemy", {WayX[0], RestY, 80}, true, 0);
    GameObject& diamond = MakeRoadObject("Diamond", {WayX[1], RestY, 80}, false, 1);
    GameObject& bodiless = MakeRoadObject("Bodiless", {WayX[3], RestY, 80}, false, 3);
    Step(1);
    EXPECT_EQ(VelocityZ(enemy), -25);  // from the car's speed at Start, no event needed
    EXPECT_EQ(VelocityZ(diamond), -40);

    engine::Destroy(*bodiless.GetComponent<engine::Rigidbody>());
    const std::size_t before = BeetleController::OnBeetleSpeedChanged().Count();
    engine::Destroy(diamond);
    Step(1);
    controller->SetBeetleSpeed(10);  // the gone diamond and the lost body must not be touched
    EXPECT_EQ(VelocityZ(enemy), 5);  // slower than traffic: it pulls away
    EXPECT_EQ(BeetleController::OnBeetleSpeedChanged().Count(), before - 1);
    controller->SetBeetleSpeed(60);
    EXPECT_EQ(VelocityZ(enemy), -45);
}

TEST_F(RoadObjectTest, SpritesChangeOnlyWhereThereIsARendererAndEnemySpritesOnlyOnEnemies) {
    BuildRide();
    auto car = std::make_shared<engine::Sprite>();
    car->name = "taxi";
    GameObject& enemy = MakeRoadObject("Enemy", {0, 0, 80}, true, 0);
    GameObject& diamond = MakeRoadObject("Diamond", {0, 0, 90}, false, 0);
    auto& enemyMove = *enemy.GetComponent<beetle::Moveable>();
    auto& diamondMove = *diamond.GetComponent<beetle::Moveable>();
    enemyMove.SetEnemyCarSprite(car);
    diamondMove.SetEnemyCarSprite(car);
    EXPECT_EQ(enemy.GetComponent<engine::SpriteRenderer>()->sprite, car);
    EXPECT_EQ(diamond.GetComponent<engine::SpriteRenderer>()->sprite, nullptr);
    diamondMove.SetSprite(car);
    EXPECT_EQ(diamond.GetComponent<engine::SpriteRenderer>()->sprite, car);
    enemyMove.FlipSpriteHorizontally();
    EXPECT_TRUE(enemy.GetComponent<engine::SpriteRenderer>()->flipX);
    enemyMove.FlipSpriteHorizontally();
    EXPECT_FALSE(enemy.GetComponent<engine::SpriteRenderer>()->flipX);

    // Drawn some other way: the sprite calls leave it alone.
    GameObject& plain = Make("Plain");
    plain.AddComponent<engine::Rigidbody>().useGravity = false;
    auto& plainMove = plain.AddComponent<beetle::Moveable>();
    plainMove.hasVelocity = true;
    plainMove.SetEnemyCarSprite(car);
    plainMove.SetSprite(car);
    plainMove.FlipSpriteHorizontally();
    Step(1);
}

}  // namespace

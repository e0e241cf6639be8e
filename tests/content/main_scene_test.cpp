// The authored ride scene as a player meets it: the car rests on the road in way 2, its
// shadow at 0.3, a swipe slides it one way over, a jump lasts about 0.7 s and clears an enemy
// car's height, a pick-up in its way is collected, and the first ride waits on the tutorial.
#include <algorithm>

#include "content/game_scenes.h"
#include "content/main_scene.h"
#include "content/ride_layout.h"
#include "input/swipe_manager.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/rect_transform.h"
#include "popups/gameplay_tutorial.h"
#include "ride/beetle_controller.h"
#include "ride/collectible.h"
#include "ride/moveable.h"
#include "ride/point_manager.h"
#include "ride/progress_checker.h"
#include "ride/spawner.h"
#include "support/engine_fixture.h"

namespace {

using beetle::BeetleController;
using beetle::Swipe;
namespace L = beetle::layout;

// Drives the complete ride scene frame by frame and checks positions, scores and time against the
// layout constants. Each test first calls Load, which sets the tutorial flag, registers the
// scenes, loads the ride and steps one frame; the death test instead registers a scene of its own.
// Swipes go straight to the car's handler, so no touch or key input is involved. The car is looked
// up through its static instance, so car, carTransform and Send work only once a ride is loaded.
class MainSceneTest : public testing_support::EngineTest {
  protected:
    void Load(bool tutorialSeen) {
        engine::Prefs::SetInt("tutorialShown", tutorialSeen ? 1 : 0);
        beetle::RegisterGameScenes(engine());
        engine().LoadScene(beetle::MainSceneName);
        Step(1);
    }
    ~MainSceneTest() override { engine_.reset(); }
    BeetleController& car() { return *BeetleController::Instance(); }
    engine::Transform& carTransform() { return car().transform(); }
    void Send(beetle::Swipe s) { car().SwipeDetected(s, {}); }
};

TEST_F(MainSceneTest, CarRestsInWayTwoWithItsShadowAtThreeTenths) {
    Load(true);
    StepSeconds(1);
    EXPECT_EQ(car().GetCurrentWayIndex(), 2);
    // The height gets a looser tolerance than the sideways position because the car is held up by
    // the road, while its x should sit on the way's centre.
    EXPECT_NEAR(carTransform().position().y, L::CarRestY, 0.02f);
    EXPECT_NEAR(carTransform().position().x, L::WayX[2], 1e-4f);
    EXPECT_TRUE(car().IsGrounded());
    const auto* shadow = scene().Find("Shadow");
    ASSERT_NE(shadow, nullptr);
    EXPECT_NEAR(shadow->transform().localScale.x, 0.3f, 0.003f);
    EXPECT_GT(car().GetBeetleSpeed(), 5) << "the ramp toward 55 has begun";
}

TEST_F(MainSceneTest, SwipeSlidesOneWayOverAndAJumpClearsACar) {
    Load(true);
    StepSeconds(0.5);
    Send(Swipe::Left);
    // Long enough for the slide to finish, so the next checks see the car settled in way 1 and the
    // jump starts from there.
    StepSeconds(0.3);
    EXPECT_EQ(car().GetCurrentWayIndex(), 1);
    EXPECT_NEAR(carTransform().position().x, L::WayX[1], 1e-3f);

    Send(Swipe::Up);
    float peak = carTransform().position().y;
    double airborne = 0;
    // The loop has to outlast the whole jump, since the checks after it expect the car back on the
    // road.
    for (int i = 0; i < 120; ++i) {
        Step(1);
        const float y = carTransform().position().y;
        peak = std::max(peak, y);
        // Air time is the sum of the frames spent more than 0.01 above the resting height, so it
        // is only as fine as one frame step.
        if (y > L::CarRestY + 0.01f) airborne += testing_support::FrameStep;
    }
    EXPECT_GT(airborne, 0.6);
    EXPECT_LT(airborne, 0.8);
    // The rise is measured from the resting height, so it compares directly with the height of a
    // car body.
    EXPECT_GT(peak - L::CarRestY, L::CarBodySize.y)
        << "the car's underside passes over a car's roof";
    EXPECT_NEAR(carTransform().position().y, L::CarRestY, 0.02f);
    EXPECT_TRUE(car().IsGrounded());
}

TEST_F(MainSceneTest, ADrivingCarCollectsAPickUpInItsWay) {
    Load(true);
    StepSeconds(5);  // up to speed
    engine::GameObject& pick = scene().CreateObject("Diamond");
    pick.tag = "Diamond";
    // Placed in the car's own way, ahead of it. For a car at z = 0, meeting it within the 1.5 s
    // below takes an average of 60 / 1.5 = 40 units per second, hence the long run-up first.
    pick.transform().localPosition = {L::WayX[2], L::PickUpY, 60};
    // With gravity on, the pick-up would fall from its height before the car arrived.
    pick.AddComponent<engine::Rigidbody>().useGravity = false;
    auto& box = pick.AddComponent<engine::BoxCollider>();
    // A trigger reports the overlap without pushing back, so the car drives through it.
    box.isTrigger = true;
    box.size = L::PickUpVolumeSize;
    pick.AddComponent<beetle::Moveable>();
    auto& diamond = pick.AddComponent<beetle::Collectible>();
    diamond.type = beetle::CollectibleType::DiamondBlue;
    // Has to agree with the x position above, which is the centre of way 2.
    diamond.SetWayIndex(2);
    // The Ref turns false once the object is destroyed. The plain references pick, box and diamond
    // dangle from then on and must not be used after the step below.
    engine::Ref<engine::GameObject> ref = &pick;
    StepSeconds(1.5);
    EXPECT_FALSE(ref) << "taken by the car";
    // Exactly 1, so a pick-up counted twice for one contact fails as well.
    EXPECT_EQ(
        beetle::PointManager::Instance()->GetDiamondCount(beetle::CollectibleType::DiamondBlue), 1);
}

TEST_F(MainSceneTest, TheProgressIconClimbsTheBarAsTheFinishLineNears) {
    Load(true);
    StepSeconds(6);
    auto* bar = engine().FindObjectOfType<beetle::ProgressChecker>();
    ASSERT_NE(bar, nullptr);
    const float progress = bar->GetProgress();
    // Rules out a bar stuck at zero, where the icon check below would hold trivially.
    EXPECT_GT(progress, 0.1f);
    const auto* icon = scene()
                           .Find("Canvas/OverlaySafeArea/ProgressBar/BeetleIcon")
                           ->GetComponent<engine::RectTransform>();
    // The icon's travel is 900 units for the full ride: progress 0.25 puts it at 225, give or take
    // 1.
    EXPECT_NEAR(icon->anchoredPosition().y, 900 * progress, 1.0f);
}

TEST_F(MainSceneTest, TheFirstRideWaitsOnTheTutorial) {
    Load(false);
    StepSeconds(1);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    // Load stored 0, so the ride itself wrote this 1, and it did so while the tutorial is still
    // open rather than on closing it.
    EXPECT_EQ(engine::Prefs::GetInt("tutorialShown"), 1);
    auto* tutorial = engine().FindObjectOfType<beetle::GameplayTutorial>();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_TRUE(tutorial->IsOpen());
    // Read with time already stopped; another second of frames must then leave it unchanged.
    const float speed = car().GetBeetleSpeed();
    StepSeconds(1);
    EXPECT_FLOAT_EQ(car().GetBeetleSpeed(), speed) << "the ramp waits while paused";
}

// The ride as the game authors it sets everything its parts name; the check stays quiet.
TEST_F(MainSceneTest, TheAuthoredRideHasNoAuthoringProblem) {
    Load(true);
    // Each problem is reported as its own failure, so one run lists them all.
    for (const engine::AuthoringProblem& problem : engine().CheckAuthoring(scene()))
        ADD_FAILURE() << problem.Describe();
}

// One reference taken out of the real authoring stops the build and names the object and field.
using MainSceneDeathTest = MainSceneTest;

TEST_F(MainSceneDeathTest, ARideMissingTheEnemyCarTemplateStopsItsBuildNamingIt) {
    // In this style the child process runs the test again from its start, so the scene registered
    // below exists there too.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    engine().RegisterScene("RideWithoutTraffic", [](engine::Scene& s) {
        beetle::BuildMainScene(s);
        // Cleared inside the builder, after the real build, so the reference is already gone when
        // the finished scene is checked.
        s.Find("Spawner")->GetComponent<beetle::Spawner>()->car = nullptr;
    });
    // Both the load and the first step are inside the statement, so the build may stop in either.
    // The double backslashes make the parentheses literal in the pattern.
    EXPECT_DEATH(
        {
            engine().LoadScene("RideWithoutTraffic");
            Step(1);
        },
        "RideWithoutTraffic is not fully authored.*Spawner \\(beetle::Spawner\\): car is not set");
}

}  // namespace

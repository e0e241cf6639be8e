// The small pieces around the ride: delayed routines in real time, the stay-time statistics,
// the engine hum switched by the clock, the clouds, and the rule of one shared instance.
#include <cmath>

#include "platform/ui/rect_transform.h"
#include "ride/extensions.h"
#include "ride/game_statistics.h"
#include "ride/moving_cloud.h"
#include "ride_fixture.h"

namespace {

using beetle::GameStatistics;
using ride_testing::RideTest;

class RideHelpersTest : public RideTest {};

// The co_return makes this a coroutine, so the flag is set when the body is run and not when
// Raise(&ran) is evaluated. The flag must outlive the routine, which keeps only the pointer.
engine::Routine Raise(bool* flag) {
    *flag = true;
    co_return;
}

TEST_F(RideHelpersTest, AfterWaitsRealSecondsEvenWhilePaused) {
    auto& owner = Make("Owner").AddComponent<engine::Component>();
    bool ran = false;
    // At scale 0 a wait in game time would never end, so the flag can only rise if the delay
    // counts real seconds.
    engine::Time::SetTimeScale(0);
    owner.StartRoutine(beetle::Extensions::After(Raise(&ran), 0.5f));
    StepSeconds(0.4);
    EXPECT_FALSE(ran);
    // 0.4 s falls short of the 0.5 s delay and 0.6 s in total is past it, with a margin of several
    // frames on both sides.
    StepSeconds(0.2);
    EXPECT_TRUE(ran);
}

TEST_F(RideHelpersTest, StayTimesAddUpPerWayWithoutSaving) {
    GameStatistics::IncreaseWayStayTimeBy(1, 2.5f);
    GameStatistics::IncreaseWayStayTimeBy(1, 0.5f);
    GameStatistics::IncreaseWayStayTimeBy(3, 4);
    GameStatistics::IncreaseWayStayTimeBy(4, 9);  // no such way
    GameStatistics::IncreaseWayStayTimeBy(-1, 9);
    EXPECT_EQ(GameStatistics::GetWayStayTimes(), (std::array<float, 4>{0, 3, 0, 4}));
    // The key is the way's index before "_stayTime". Way 1 holds 2.5 + 0.5 = 3, while the refused
    // way 4 must not even leave a key behind.
    EXPECT_EQ(engine::Prefs::GetFloat("1_stayTime"), 3);
    EXPECT_FALSE(engine::Prefs::HasKey("4_stayTime"));
    EXPECT_EQ(static_cast<engine::MemoryStore&>(engine().prefs()).saves, 0);
}

TEST_F(RideHelpersTest, PauseStopsTheHumAndAStartedEngineIsNotRestarted) {
    BuildRide();
    auto* recorder = engine().audio().recorder();
    ASSERT_EQ(recorder->LiveCount("CarEngine"), 1);
    // The engine already runs after BuildRide, so this call must leave the count of start events
    // at one.
    engineAudio->StartEngine();
    EXPECT_EQ(recorder->Count(engine::MixerEvent::Kind::Start, "CarEngine"), 1);
    timeManager->PauseGame();
    Step(1);
    EXPECT_FALSE(engineAudio->isRunning());
    EXPECT_EQ(recorder->LiveCount("CarEngine"), 0);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_FALSE(timeManager->IsCounting());
}

TEST_F(RideHelpersTest, SecondSharedManagerRemovesItsOwnObject) {
    BuildRide();
    engine::GameObject& extra = Make("ExtraManagers");
    extra.AddComponent<beetle::TimeManager>();
    extra.AddComponent<beetle::PointManager>();
    Step(1);
    EXPECT_FALSE(Exists("ExtraManagers"));
    EXPECT_EQ(beetle::TimeManager::Instance().get(), timeManager);
    EXPECT_EQ(beetle::PointManager::Instance().get(), pointManager);
}

TEST_F(RideHelpersTest, CloudSwaysSidewaysOnly) {
    engine::GameObject& cloud = Make("Cloud");
    auto& rect = cloud.AddComponent<engine::RectTransform>();
    rect.SetAnchoredPosition({100, 300});
    cloud.AddComponent<beetle::MovingCloud>();
    float lastX = 100;
    bool moved = false;
    for (int frame = 0; frame < 120; ++frame) {
        Step(1);
        const engine::Vec2 p = rect.anchoredPosition();
        EXPECT_FLOAT_EQ(p.y, 300);
        EXPECT_LE(std::fabs(p.x - lastX), 2.0f);  // at most its reach a frame
        // The two bounds above would also hold for a cloud that stands still, so the flag
        // remembers if x changed in at least one frame.
        moved = moved || p.x != lastX;
        lastX = p.x;
    }
    EXPECT_TRUE(moved);
}

}  // namespace

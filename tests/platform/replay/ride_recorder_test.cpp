// The recorder in an engine's frames: a ride begun between frames or inside one, the delta
// each frame was handed, the input as polled, focus, network and screen changes, the SDK
// answers by the frame they reached (numbered from the ride's start), and the header's
// generator and clocks as the ride found them.
#include <gtest/gtest.h>

#include <functional>

#include "platform/replay/ride_reader.h"
#include "platform/replay/ride_recorder.h"
#include "platform/sdk/sdk_hub.h"
#include "support/engine_fixture.h"

namespace {

using namespace engine;

class RideRecorderTest : public testing_support::EngineTest {
  protected:
    RideRecorderTest() : recorder(RideRecorder::Of(engine())) {
        recorder.KeepWith([this](const std::string& file, const RideHeader& header) {
            kept.push_back(header);
            std::string error;
            const auto ride = ReadWholeRide(file, error);
            ASSERT_TRUE(ride) << error;
            last = *ride;
        });
    }

    RideRecorder& recorder;
    std::vector<RideHeader> kept;
    RideRecording last;
};

TEST_F(RideRecorderTest, ABeginBetweenFramesRecordsTheFollowingFramesAsTheyCame) {
    Step(5);
    for (int i = 0; i < 3; ++i)
        engine().random().Value();
    engine().sdk().answers().Schedule(0.1, [] {});  // asked before the ride
    recorder.Begin({7, {{"tutorialShown", RidePref::Kind::Int, 1, 0, ""}}});

    InputCollector& input = engine().inputCollector();
    input.MouseMove({100, 200});
    input.MouseButton(true);
    Step(1, 0.02);
    input.MouseButton(false);
    engine().sdk().answers().Schedule(0, [] {});
    Step(1, 0.03);
    engine().SetFocused(false);
    engine().device().reachability = NetworkReachability::NotReachable;
    Step(1, 0.04);
    engine().SetFocused(true);
    engine().device().screenWidth = 800;
    Step(3, 0.05);
    recorder.End(1234);

    ASSERT_EQ(kept.size(), 1u);
    const RideHeader& h = last.header;
    EXPECT_EQ(h.rulesVersion, 7u);
    EXPECT_EQ(h.seed, 1u);
    EXPECT_EQ(h.randomDraws, 3u);
    EXPECT_EQ(h.frameCount, 5u);
    EXPECT_DOUBLE_EQ(h.realtimeSinceStartup, 5 * testing_support::FrameStep);
    EXPECT_EQ(h.screen.width, 1080);
    EXPECT_EQ(h.prefs.size(), 1u);
    EXPECT_EQ(h.finalScore, 1234);
    ASSERT_EQ(last.frames.size(), 6u);
    const std::vector<double> deltas{0.02, 0.03, 0.04, 0.05, 0.05, 0.05};
    for (std::size_t i = 0; i < deltas.size(); ++i)
        EXPECT_EQ(last.frames[i].delta, deltas[i]) << i;
    EXPECT_TRUE(last.frames[0].input.mouseDown);
    EXPECT_EQ(last.frames[0].input.mousePosition, (Vec2{100, 200}));
    EXPECT_TRUE(last.frames[1].input.mouseUp);
    // The ride's own answer, asked between its first two frames, comes in the second; the
    // early one once its tenth of a second has passed.
    EXPECT_EQ(last.frames[1].answers, (std::vector<std::int64_t>{0}));
    EXPECT_EQ(last.frames[3].answers, (std::vector<std::int64_t>{-1}));
    for (const std::size_t i : {0u, 2u, 4u, 5u})
        EXPECT_TRUE(last.frames[i].answers.empty()) << i;
    EXPECT_EQ(last.frames[2].focusChanges, (std::vector<bool>{false}));
    EXPECT_EQ(last.frames[2].reachability, NetworkReachability::NotReachable);
    EXPECT_EQ(last.frames[3].focusChanges, (std::vector<bool>{true}));
    ASSERT_TRUE(last.frames[3].screen);
    EXPECT_EQ(last.frames[3].screen->width, 800);
    EXPECT_FALSE(last.frames[4].screen);
}

// Begins or ends the ride from inside a frame, as the ride scene's own objects do.
class RideSwitch : public Component {
  public:
    std::function<void()> onUpdate;
    void Update() override {
        if (onUpdate) onUpdate();
    }
};

TEST_F(RideRecorderTest, ARideBegunInsideAFrameHasItAndEndsBeforeTheFrameItWentIn) {
    auto& ride = Make("switch").AddComponent<RideSwitch>();
    Step(2);
    engine().random().Value();
    int frame = 0;
    ride.onUpdate = [&] {
        ++frame;
        if (frame == 1) recorder.Begin({1, {}});
        if (frame == 5) recorder.End(50);
    };
    for (int i = 0; i < 6; ++i)
        Step(1, 0.01 * (i + 1));
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_FALSE(recorder.recording());
    // Frames 1 to 4: the first with its own delta, the fifth (which ended it) not at all.
    ASSERT_EQ(last.frames.size(), 4u);
    EXPECT_EQ(last.frames[0].delta, 0.01);
    EXPECT_EQ(last.frames[3].delta, 0.04);
    // The clocks and the generator as that first frame found them, before its advance.
    EXPECT_EQ(last.header.frameCount, 2u);
    EXPECT_EQ(last.header.randomDraws, 1u);
    EXPECT_EQ(last.header.finalScore, 50);
}

TEST_F(RideRecorderTest, ARideLeftRunningPastTwoHoursIsGivenUpNotKept) {
    recorder.Begin({1, {}});
    // Long deltas count as the engine clamps them: a third of a second each.
    Step(static_cast<int>(RideLimits::MaxRideSeconds * 3) + 2, 1.0);
    EXPECT_FALSE(recorder.recording());
    recorder.End(10);
    EXPECT_TRUE(kept.empty());
    // The next ride is recorded as ever.
    recorder.Begin({1, {}});
    Step(2);
    recorder.End(11);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(last.frames.size(), 2u);
}

TEST_F(RideRecorderTest, EndWithoutARideKeepsNothingAndANewBeginDropsTheOldRide) {
    recorder.End(5);
    EXPECT_TRUE(kept.empty());
    recorder.Begin({1, {}});
    Step(3);
    recorder.Begin({2, {}});
    Step(2);
    recorder.End(9);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(last.header.rulesVersion, 2u);
    EXPECT_EQ(last.frames.size(), 2u);
}

}  // namespace

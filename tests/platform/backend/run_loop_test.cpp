// The one run loop over a host that only records: a frame per step with the host's delta,
// the ends a run can have (a hook, the frame count, a closed host, a failed present, each with
// its exit code), the host's pause as the engine's focus, and the closing summary line.
#include "platform/backend/run_loop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend/stop_signals.h"
#include "support/engine_fixture.h"

namespace {

// Does no work of its own: the answers come from public fields that a test may change between
// steps, and the calls are recorded for checking afterwards.
class RecordingHost final : public engine::RunHost {
  public:
    bool open = true;
    bool paused = false;
    int presentFails = 0;
    // A quarter is exact in binary, so three frames add up to exactly 0.75.
    double delta = 0.25;
    int waits = 0;
    std::vector<bool> presented;  // each present's `last`

    bool Poll(engine::Engine&) override { return open; }
    bool Paused() const override { return paused; }
    void WhilePaused() override { ++waits; }
    double BeginFrame(engine::Engine&) override { return delta; }
    int Present(engine::Engine&, bool last) override {
        presented.push_back(last);
        return presentFails;
    }
};

class RunLoopTest : public testing_support::EngineTest {
  protected:
    // A limit of three frames lets a run end even when no hook or host stops it.
    RunLoopTest() { options.frames = 3; }

    // The seconds come in as text, so the tests also pin how the number is printed. The scene name
    // is read from the engine at the time of the call.
    std::string Summary(long frames, const char* gameSeconds) {
        return "beetle: " + std::to_string(frames) + " frames, " + gameSeconds +
               " s of game time, scene '" + engine().ActiveSceneName() + "'\n";
    }

    engine::HeadlessOptions options;
    RecordingHost host;
    engine::StopSignals stopSignals;
};

TEST_F(RunLoopTest, EachStepIsAFrameOfTheHostsDeltaAndTheLastIsShownAsLastThenTheSummary) {
    engine::RunSession session(engine(), host, options, stopSignals);
    testing::internal::CaptureStdout();
    EXPECT_TRUE(session.Step());
    EXPECT_TRUE(session.Step());
    EXPECT_FALSE(session.Step());
    // A step after the end returns false again and leaves no trace: the checks below still find
    // three presents, three frames and one summary.
    EXPECT_FALSE(session.Step());  // ended: nothing more runs
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(host.presented, (std::vector<bool>{false, false, true}));
    EXPECT_DOUBLE_EQ(engine().time().time, 0.75);
    EXPECT_EQ(session.frames(), 3);
    EXPECT_TRUE(session.ended());
    EXPECT_EQ(session.exitCode(), 0);
    EXPECT_EQ(out, Summary(3, "0.75"));
}

TEST_F(RunLoopTest, TheSummaryGoesToStandardErrorWhenStandardOutputIsTaken) {
    options.summaryOnStderr = true;
    options.frames = 1;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    engine::RunSession(engine(), host, options, stopSignals).Run();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(err, Summary(1, "0.25"));
}

// One row is a way to end a run and what it must leave behind: the session's frame count, its exit
// code, and the `last` flag of each present in order.
struct EndCase {
    const char* name;
    long beforeStopsAtFrame;  // the engine's frame count the hook stops on; -1: never
    long afterStopsAtFrame;
    int hookCode;
    bool hostOpen;
    int presentFails;
    long frames;
    int exitCode;
    std::vector<bool> presented;
};

TEST_F(RunLoopTest, ARunEndsOnAHookTheHostOrAFailedPresentWithItsExitCode) {
    // A before-frame stop at count 2 comes when two frames are already shown, so neither was
    // marked last. An after-frame stop comes before that frame's present, which is therefore told
    // it is the last. The host with `presentFails` 4 fails at each present, yet three frames still
    // run and 4 becomes the exit code; in the final row that 4 wins over the hook's 6.
    const EndCase cases[] = {
        {"before-frame hook: without that frame", 2, -1, 5, true, 0, 2, 5, {false, false}},
        {"after-frame hook: that frame is the last", -1, 2, 6, true, 0, 2, 6, {false, true}},
        {"host gone: no frame", -1, -1, 0, false, 0, 0, 0, {}},
        {"present failed", -1, -1, 0, true, 4, 3, 4, {false, false, true}},
        {"present failed after a hook's stop", -1, 1, 6, true, 4, 1, 4, {true}},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine for each row, because the hooks compare against the engine's own frame
        // count, which must start afresh.
        Recreate({});
        RecordingHost h;
        h.open = c.hostOpen;
        h.presentFails = c.presentFails;
        engine::HeadlessOptions o = options;
        o.beforeFrame = [&c](engine::Engine& e) {
            // The cast to a signed type keeps the comparison with -1 plain: no frame count equals
            // it, so such a row's hook never stops the run.
            return static_cast<long>(e.time().frameCount) == c.beforeStopsAtFrame
                       ? engine::HeadlessControl::Stop(c.hookCode)
                       : engine::HeadlessControl::Continue();
        };
        o.afterFrame = [&c](engine::Engine& e) {
            return static_cast<long>(e.time().frameCount) == c.afterStopsAtFrame
                       ? engine::HeadlessControl::Stop(c.hookCode)
                       : engine::HeadlessControl::Continue();
        };
        testing::internal::CaptureStdout();
        engine::RunSession session(engine(), h, o, stopSignals);
        EXPECT_EQ(session.Run(), c.exitCode);
        // `rfind` from position 0 can only match at the start, so this asks whether the output
        // begins with the summary, which is due even after a failure or a run of no frames.
        EXPECT_EQ(testing::internal::GetCapturedStdout().rfind("beetle: ", 0), 0u);
        EXPECT_EQ(session.frames(), c.frames);
        EXPECT_EQ(h.presented, c.presented);
    }
}

TEST_F(RunLoopTest, APausedHostGetsNoFrameAndTheEngineHasNoFocusUntilItIsBack) {
    engine::RunSession session(engine(), host, options, stopSignals);
    host.paused = true;
    // A paused step returns true, as the run is not over, but it only calls `WhilePaused`: nothing
    // is presented, and the frame count at the end shows that the two paused steps were not
    // counted.
    EXPECT_TRUE(session.Step());
    EXPECT_TRUE(session.Step());
    EXPECT_EQ(host.waits, 2);
    EXPECT_TRUE(host.presented.empty());
    EXPECT_FALSE(engine().focused());
    host.paused = false;
    EXPECT_TRUE(session.Step());
    EXPECT_TRUE(engine().focused());
    EXPECT_EQ(host.presented.size(), 1u);
    EXPECT_EQ(session.frames(), 1);
}

TEST_F(RunLoopTest, AHostThatHidesBetweenFramesTellsTheEngineAtOnce) {
    engine::RunSession session(engine(), host, options, stopSignals);
    ASSERT_TRUE(session.Step());
    host.paused = true;  // a page hidden: its loop gives no frame to notice it in
    // No step runs between the change and this call, so the engine can learn of the pause only
    // through `FollowFocus`.
    session.FollowFocus();
    EXPECT_FALSE(engine().focused());
    host.paused = false;
    session.FollowFocus();
    EXPECT_TRUE(engine().focused());
}

}  // namespace

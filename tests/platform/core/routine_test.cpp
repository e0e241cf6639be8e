// Resumable routines: first step at start, waits in scaled and real time (also at time scale
// 0), nesting, waiting for another routine, stopping, and ending with their object.
#include <vector>

#include "support/engine_fixture.h"

namespace {

using engine::RealSeconds;
using engine::Routine;
using engine::Seconds;
using testing_support::EngineTest;

// Each routine leaves numbers in marks as it passes its waits, so a test can read from their order
// how far it got and what ran in between.
struct Host : engine::Component {
    std::vector<int> marks;
    // The real wait is created only once the scaled one is over, so real time that passes during
    // the first wait does not shorten the second.
    Routine Waits(float scaled, float real) {
        marks.push_back(1);
        co_await Seconds{scaled};
        marks.push_back(2);
        co_await RealSeconds{real};
        marks.push_back(3);
    }
    // Tens mark the nested routine and single digits its parent, which keeps the two apart in one
    // list.
    Routine Inner() {
        marks.push_back(10);
        co_await engine::NextFrame{};
        marks.push_back(11);
    }
    Routine Outer() {
        marks.push_back(1);
        co_await Inner();
        marks.push_back(2);
        co_await Inner();  // a nested routine that finishes within its first step also works
        marks.push_back(3);
    }
    // Never ends by itself, so it goes away only by being stopped or with its object.
    Routine Forever() {
        for (;;) {
            marks.push_back(0);
            co_await engine::NextFrame{};
        }
    }
};

TEST_F(EngineTest, RoutineFirstStepRunsWhenStarted) {
    auto& h = Make("h").AddComponent<Host>();
    h.StartRoutine(h.Waits(0.5f, 0.5f));
    EXPECT_EQ(h.marks, (std::vector<int>{1}));
}

// Two real seconds at scale 0 leave the scaled wait untouched. The next 0.55 s end it and leave
// about 0.05 s for the real wait, too little for mark 3; the last 0.55 s, paused again, finish it.
TEST_F(EngineTest, ScaledWaitHaltsAtTimeScaleZeroWhileRealWaitGoesOn) {
    auto& h = Make("h").AddComponent<Host>();
    h.StartRoutine(h.Waits(0.5f, 0.5f));
    engine::Time::SetTimeScale(0);
    StepSeconds(2);
    EXPECT_EQ(h.marks, (std::vector<int>{1})) << "scaled seconds do not pass while paused";
    engine::Time::SetTimeScale(1);
    StepSeconds(0.55);
    EXPECT_EQ(h.marks, (std::vector<int>{1, 2}));
    engine::Time::SetTimeScale(0);
    StepSeconds(0.55);
    EXPECT_EQ(h.marks, (std::vector<int>{1, 2, 3})) << "real seconds pass while paused";
}

TEST_F(EngineTest, NestedRoutineRunsToItsEndBeforeTheParentGoesOn) {
    auto& h = Make("h").AddComponent<Host>();
    const auto handle = h.StartRoutine(h.Outer());
    EXPECT_EQ(h.marks, (std::vector<int>{1, 10}));
    Step(1);
    // One frame carries the chain a long way: the first Inner ends with 11, the parent goes on
    // with 2, and the second Inner takes its first step, 10, without waiting for another frame.
    EXPECT_EQ(h.marks, (std::vector<int>{1, 10, 11, 2, 10}));
    Step(1);
    EXPECT_EQ(h.marks, (std::vector<int>{1, 10, 11, 2, 10, 11, 3}));
    EXPECT_TRUE(handle.Done());
}

// The first routine needs 0.1 s scaled and then 0.1 s real, about 0.2 s together: it is still
// waiting at 0.15 s and done by 0.25 s.
TEST_F(EngineTest, RoutineWaitsForAnotherRoutine) {
    auto& h = Make("h").AddComponent<Host>();
    const auto first = h.StartRoutine(h.Waits(0.1f, 0.1f));
    bool after = false;
    // Handle and flag come in as parameters rather than captures, because a coroutine keeps its
    // parameters in its own frame while captures stay in the lambda object. The flag is a
    // reference, so the local must outlive the routine.
    auto waiter = [](engine::RoutineHandle other, bool& flag) -> Routine {
        co_await other;
        flag = true;
    };
    h.StartRoutine(waiter(first, after));
    StepSeconds(0.15);
    EXPECT_FALSE(after);
    StepSeconds(0.1);
    EXPECT_TRUE(first.Done());
    EXPECT_TRUE(after);
}

TEST_F(EngineTest, RoutineWaitsForAPredicate) {
    auto& h = Make("h").AddComponent<Host>();
    bool ready = false, passed = false;
    auto r = [](bool& ready, bool& passed) -> Routine {
        // The condition reads the test's own variable by reference, so setting it later is seen at
        // the next frame's check.
        co_await engine::Until{[&ready] { return ready; }};
        passed = true;
    };
    h.StartRoutine(r(ready, passed));
    Step(3);
    EXPECT_FALSE(passed);
    ready = true;
    Step(1);
    EXPECT_TRUE(passed);
}

TEST_F(EngineTest, StopAllAndDestructionEndRoutines) {
    auto& h = Make("h").AddComponent<Host>();
    h.StartRoutine(h.Forever());
    h.StartRoutine(h.Forever());
    Step(1);
    EXPECT_EQ(engine().routines().Count(), 2u);
    // Called from outside a routine, the stop takes effect at once: the count is zero before
    // another frame runs.
    h.StopAllRoutines();
    EXPECT_EQ(engine().routines().Count(), 0u);
    const auto before = h.marks.size();
    Step(2);
    EXPECT_EQ(h.marks.size(), before);

    auto& g = Make("g").AddComponent<Host>();
    g.StartRoutine(g.Forever());
    engine::Destroy(g.gameObject());
    Step(1);  // the routine must not run again on freed memory (asan watches)
    EXPECT_EQ(engine().routines().Count(), 0u);
}

TEST_F(EngineTest, RoutineThatStopsItsOwnerRoutinesEndsAtItsNextWait) {
    auto& h = Make("h").AddComponent<Host>();
    auto selfStop = [](Host& host) -> Routine {
        host.marks.push_back(1);
        host.StopAllRoutines();
        host.marks.push_back(2);  // goes on until it next waits
        co_await engine::NextFrame{};
        host.marks.push_back(3);
    };
    // Marks 1 and 2 are made inside this call, since the first step runs at start; the two frames
    // after it show that 3 never comes.
    h.StartRoutine(selfStop(h));
    Step(2);
    EXPECT_EQ(h.marks, (std::vector<int>{1, 2}));
}

TEST_F(EngineTest, AfterRealSecondsDelaysARoutineInRealTime) {
    auto& h = Make("h").AddComponent<Host>();
    // Calling Inner here does not run its body: its first mark appears only after the delay, as
    // the empty list at 0.4 s shows.
    h.StartRoutine(engine::AfterRealSeconds(h.Inner(), 0.5f));
    engine::Time::SetTimeScale(0);
    StepSeconds(0.4);
    EXPECT_TRUE(h.marks.empty());
    StepSeconds(0.2);
    ASSERT_FALSE(h.marks.empty());
    // Only the first mark is checked, as Inner may already have gone on to 11 in the frames left
    // after 0.5 s.
    EXPECT_EQ(h.marks.front(), 10);
}

}  // namespace

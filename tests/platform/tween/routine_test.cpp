/*
 * Checks on which frame a routine awaiting a tween or a sequence goes on. The component starts the
 * coroutine, which suspends on the tween and, once that has ended, writes the current frame number
 * into the component for the test to read.
 */
#include <functional>

#include "platform/core/engine.h"
#include "platform/routine/routine.h"
#include "platform/tween/tween.h"
#include "support/engine_fixture.h"

namespace {

using engine::Tween;
using engine::Tweens;
using testing_support::EngineTest;

class TweenRoutineTest : public EngineTest {};

struct Waiter : engine::Component {
    std::uint64_t resumedOnFrame = 0;
};

engine::Routine WaitFor(Tween tween, Waiter* w) {
    co_await tween;
    w->resumedOnFrame = engine::Time::frameCount();
}

struct WaitCase {
    const char* name;
    std::function<void(Tween&)> endAtFrame10;  // null: let it finish (on frame 30)
    // The routine goes on one frame after the end: a tween finishing on frame 30 gives 31, one
    // ended by hand after frame 10 gives 11.
    std::uint64_t resumed;
};

TEST_F(TweenRoutineTest, RoutineAwaitingATweenGoesOnOnceItHasEndedInAnyWay) {
    const WaitCase cases[] = {
        {"completes", nullptr, 31},
        {"killed", [](Tween& t) { t.Kill(); }, 11},
        {"killed with completion", [](Tween& t) { t.Kill(true); }, 11},
        {"rewound", [](Tween& t) { t.Rewind(); }, 11},
    };
    for (const WaitCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Restarts the frame count, which the absolute frame numbers in the table rely on.
        Recreate({});
        auto& w = Make("w").AddComponent<Waiter>();
        Tween t = Tweens::LocalMoveX(w.transform(), 1, 0.5f);
        w.StartRoutine(WaitFor(t, &w));
        Step(10);
        if (c.endAtFrame10) c.endAtFrame10(t);
        StepSeconds(1);
        EXPECT_EQ(w.resumedOnFrame, c.resumed);
    }
}

TEST_F(TweenRoutineTest, RoutineAwaitingASequenceWaitsForItsLastItem) {
    auto& w = Make("w").AddComponent<Waiter>();
    // 0.25 s of movement and 0.25 s of interval end on frame 30; waiting for the movement alone
    // would give 16.
    engine::Sequence s = Tweens::NewSequence()
                             .Append(Tweens::LocalMoveX(w.transform(), 1, 0.25f))
                             .AppendInterval(0.25f);
    w.StartRoutine(WaitFor(s, &w));
    StepSeconds(1);
    EXPECT_EQ(w.resumedOnFrame, 31u);
}

}  // namespace

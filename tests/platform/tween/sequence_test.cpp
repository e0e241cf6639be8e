/*
 * Builds timelines out of appended, joined, inserted and nested items, steps a number of frames
 * and compares positions and a log of callback frames with values worked out by hand. With the
 * default step of 1/60 s, frame n stands at n/60 s, so 15 frames are a quarter second. The
 * fixture's MoveX is linear, which lets a position between two ends be read straight off the
 * elapsed time.
 */
#include <string>
#include <vector>

#include "platform/core/transform.h"
#include "platform/tween/tween.h"
#include "support/engine_fixture.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Sequence;
using engine::Transform;
using engine::Tween;
using engine::Tweens;
using testing_support::EngineTest;

class SequenceTest : public EngineTest {
  protected:
    Transform& Box() { return Make("box").transform(); }
    Tween MoveX(Transform& t, float x, float seconds) {
        return Tweens::LocalMoveX(t, x, seconds).SetEase(Ease::Linear);
    }
    // Notes what happened on which frame.
    std::function<void()> Note(std::string what) {
        // The text is captured by value because the callback runs long after Note has returned;
        // the log is reached through the fixture, which outlives the test body.
        return [this, what] {
            log.push_back(what + "@" + std::to_string(engine().time().frameCount));
        };
    }
    std::vector<std::string> log;
};

TEST_F(SequenceTest, JoinedTweensRunTogetherAndAppendedOnesAfterTheLongest) {
    Transform& a = Box();
    Transform& b = Box();
    Transform& c = Box();
    Sequence s = Tweens::NewSequence();
    // On the timeline a runs from 0 to 0.5 s and b from 0 to 1 s. The append after the join waits
    // for the longer of the two, so c runs from 1 to 1.25 s.
    s.Append(MoveX(a, 1, 0.5f).OnComplete(Note("a")))
        .Join(MoveX(b, 1, 1).OnComplete(Note("b")))
        .Append(MoveX(c, 1, 0.25f).OnComplete(Note("c")))
        .OnComplete(Note("sequence"));
    EXPECT_FLOAT_EQ(s.Duration(), 1.25f);
    Step(15);
    EXPECT_NEAR(a.localPosition.x, 0.5f, 1e-3f);
    EXPECT_NEAR(b.localPosition.x, 0.25f, 1e-3f);
    EXPECT_EQ(c.localPosition.x, 0);
    Step(30);
    EXPECT_EQ(a.localPosition.x, 1);
    EXPECT_NEAR(b.localPosition.x, 0.75f, 1e-3f);
    EXPECT_EQ(c.localPosition.x, 0);
    // Frame 68 is 1.133 s, which puts c at 0.133 / 0.25 = 0.53, within the tolerance around one
    // half.
    Step(23);
    EXPECT_NEAR(c.localPosition.x, 0.5f, 0.04f);
    Step(7);
    EXPECT_EQ(c.localPosition.x, 1);
    // On frame 75 the nested tween's completion comes before that of the sequence.
    EXPECT_EQ(log, (std::vector<std::string>{"a@30", "b@60", "c@75", "sequence@75"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, CallbacksIntervalsAndInsertsFireOnTheirFrames) {
    Transform& t = Box();
    Tweens::NewSequence()
        .AppendCallback(Note("start"))
        .AppendInterval(0.5f)
        .AppendCallback(Note("half"))
        .Insert(0.25f, MoveX(t, 1, 0.5f).OnComplete(Note("moved")))
        .AppendInterval(0.5f)
        .OnComplete(Note("done"));
    Step(1);
    EXPECT_EQ(log, std::vector<std::string>{"start@1"});
    Step(15);  // the inserted tween begins at 0.25 s
    // Frame 16 is 1/60 s into a tween of 0.5 s, which is 1/30 of the way.
    EXPECT_NEAR(t.localPosition.x, 1.0f / 30, 0.01f);
    StepSeconds(1);  // the last interval comes after the inserted tween, the latest item
    EXPECT_EQ(log, (std::vector<std::string>{"start@1", "half@30", "moved@45", "done@75"}));
}

// Start values of a nested tween are read when the sequence gets to it, so tweens appended one
// after another on the same value carry on from where the last one left it.
TEST_F(SequenceTest, NestedTweensReadTheirStartWhenTheSequenceReachesThem) {
    Transform& t = Box();
    Tweens::NewSequence().Append(MoveX(t, 1, 0.5f)).AppendInterval(0.5f).Append(MoveX(t, 3, 0.5f));
    Step(15);
    EXPECT_NEAR(t.localPosition.x, 0.5f, 1e-3f);
    Step(30);
    t.localPosition.x = 2;  // moved by something else before the last tween begins
    // Frame 75 is half-way through the last tween. From the 2 just set, half-way to 3 is 2.5; a
    // start remembered as 1 would give 2.
    Step(30);
    EXPECT_NEAR(t.localPosition.x, 2.5f, 1e-3f);
    Step(15);
    EXPECT_EQ(t.localPosition.x, 3);
}

TEST_F(SequenceTest, OneLongFramePlaysEverythingItSkipsInOrder) {
    Transform& t = Box();
    int callbacks = 0;
    Tweens::NewSequence()
        .Append(MoveX(t, 1, 0.05f))
        .AppendCallback([&] { ++callbacks; })
        .Append(MoveX(t, 5, 0.05f))
        .Append(Tweens::LocalMoveY(t, 2, 0.05f))
        .Append(MoveX(t, -1, 0.05f));
    // One frame of a third of a second covers the whole 0.2 s timeline. The final x of -1 needs
    // the three x tweens applied in their order, ending with the last.
    Step(1, 1.0 / 3);
    EXPECT_EQ(t.localPosition, engine::Vec3(-1, 2, 0));
    EXPECT_EQ(callbacks, 1);
}

TEST_F(SequenceTest, NestedSequencesAndDelaysTakeTheirPlaceOnTheTimeline) {
    Transform& a = Box();
    Transform& b = Box();
    Sequence inner = Tweens::NewSequence();
    inner.Append(MoveX(b, 1, 0.25f)).AppendCallback(Note("inner")).Append(MoveX(b, 2, 0.25f));
    Sequence outer = Tweens::NewSequence();
    // The nested tween's delay takes up timeline: a waits until 0.25 s and moves until 0.5 s, then
    // the inner sequence fills 0.5 to 1 s, with its callback at 0.75 s, frame 45.
    outer.Append(MoveX(a, 1, 0.25f).SetDelay(0.25f)).Append(inner).OnComplete(Note("outer"));
    EXPECT_FLOAT_EQ(outer.Duration(), 1);
    Step(15);
    EXPECT_EQ(a.localPosition.x, 0);  // still in its delay
    Step(15);
    EXPECT_EQ(a.localPosition.x, 1);
    EXPECT_NEAR(b.localPosition.x, 0.0f, 1e-3f);  // the inner one has just begun
    Step(22);
    EXPECT_EQ(log, (std::vector<std::string>{"inner@45"}));
    EXPECT_NEAR(b.localPosition.x, 1 + (52.0f / 60 - 0.75f) / 0.25f, 1e-3f);
    // Rewinding the outer sequence undoes the inner one's movement too and ends it.
    outer.Rewind();
    EXPECT_EQ(a.localPosition.x, 0);
    EXPECT_EQ(b.localPosition.x, 0);
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(SequenceTest, NestedTweensAreDrivenOnlyByTheirSequence) {
    Transform& t = Box();
    Tween nested = MoveX(t, 1, 0.5f);
    Sequence s = Tweens::NewSequence().AppendInterval(0.5f).Append(nested);
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    Step(15);
    EXPECT_EQ(t.localPosition.x, 0);  // not playing on its own
    // Once a tween is nested, Kill and Pause through its own handle have no effect: it stays
    // active and still plays in its turn.
    nested.Kill();
    nested.Pause();
    EXPECT_TRUE(nested.IsActive());
    StepSeconds(1);
    EXPECT_EQ(t.localPosition.x, 1);
    EXPECT_TRUE(nested.IsComplete());
    EXPECT_TRUE(s.IsComplete());
}

TEST_F(SequenceTest, ItsOwnEaseShapesTheWholeTimeline) {
    Transform& a = Box();
    Transform& b = Box();
    Tweens::NewSequence().Append(MoveX(a, 1, 0.5f)).Append(MoveX(b, 1, 0.5f)).SetEase(Ease::InQuad);
    Step(30);  // half the time is a quarter of the timeline under in-quad
    EXPECT_NEAR(a.localPosition.x, 0.5f, 1e-3f);
    EXPECT_EQ(b.localPosition.x, 0);
    Step(30);
    EXPECT_EQ(b.localPosition.x, 1);
}

TEST_F(SequenceTest, YoyoLoopsPlayTheTimelineBackAndEndWhereItStarted) {
    Transform& t = Box();
    int completions = 0;
    Tweens::NewSequence()
        .Append(MoveX(t, 1, 0.5f))
        .Append(MoveX(t, 3, 0.5f))
        .SetLoops(2, LoopType::Yoyo)
        .OnComplete([&] { ++completions; });
    Step(60);
    EXPECT_NEAR(t.localPosition.x, 3, 1e-4f);
    // Frame 75 is 0.25 s into the way back, so the timeline stands at 0.75 s, half-way between 1
    // and 3.
    Step(15);  // back through the second tween
    EXPECT_NEAR(t.localPosition.x, 2, 1e-3f);
    Step(30);  // and the first
    EXPECT_NEAR(t.localPosition.x, 0.5f, 1e-3f);
    EXPECT_EQ(completions, 0);
    Step(15);
    EXPECT_EQ(t.localPosition.x, 0);
    EXPECT_EQ(completions, 1);
}

// 0.26 s loops: at 60 frames a second each loop ends between two frames (16, 32, 47).
TEST_F(SequenceTest, RestartLoopsReplayCallbacksAndNestedCompletions) {
    Transform& t = Box();
    Tweens::NewSequence()
        .AppendCallback(Note("begin"))
        .Append(MoveX(t, 1, 0.26f).OnComplete(Note("moved")))
        .SetLoops(3)
        .OnComplete(Note("done"));
    Step(17);
    EXPECT_NEAR(t.localPosition.x, (17.0f / 60 - 0.26f) / 0.26f, 1e-3f);  // back at the start
    StepSeconds(1);
    // The time left over at a loop's end carries into the next. Ends fall at 15.6, 31.2 and 46.8
    // frames and show on 16, 32 and 47; dropping the remainder would push the last to 48. A new
    // loop's first callback fires on the frame that ended the previous loop, and after the last
    // loop no further "begin" follows.
    EXPECT_EQ(log, (std::vector<std::string>{"begin@1", "moved@16", "begin@16", "moved@32",
                                             "begin@32", "moved@47", "done@47"}));
    EXPECT_EQ(t.localPosition.x, 1);
}

TEST_F(SequenceTest, RealTimeSequencePlaysItsNestedTweensAtTimeScaleZero) {
    Transform& t = Box();
    Tween nested = MoveX(t, 1, 0.5f);
    Sequence s = Tweens::NewSequence().Append(nested).SetUpdate(true);
    engine::Time::SetTimeScale(0);
    StepSeconds(0.5);
    EXPECT_EQ(t.localPosition.x, 1);
    EXPECT_TRUE(s.IsComplete());
}

TEST_F(SequenceTest, KillWithCompletionRunsWhatIsLeftAndRewindRestoresEverything) {
    Transform& a = Box();
    Transform& b = Box();
    Sequence done = Tweens::NewSequence();
    done.Append(MoveX(a, 1, 0.5f))
        .AppendCallback(Note("callback"))
        .Append(MoveX(b, 1, 0.5f).OnComplete(Note("b")))
        .OnComplete(Note("done"));
    Step(15);
    // Only a is under way here. Completion still runs the callback, plays b to its end and then
    // reports the sequence, all on frame 15.
    done.Kill(true);
    EXPECT_EQ(log, (std::vector<std::string>{"callback@15", "b@15", "done@15"}));
    EXPECT_EQ(a.localPosition.x, 1);
    EXPECT_EQ(b.localPosition.x, 1);

    log.clear();
    Sequence rewound = Tweens::NewSequence();
    rewound.Append(MoveX(a, 4, 0.5f)).Append(MoveX(b, 4, 0.5f)).OnComplete(Note("done"));
    Step(45);
    // Both boxes go back to 1, where the first sequence left them, not to 0. OnComplete stays
    // silent, as the empty log shows.
    rewound.Rewind();
    EXPECT_EQ(a.localPosition.x, 1);
    EXPECT_EQ(b.localPosition.x, 1);
    StepSeconds(1);
    EXPECT_TRUE(log.empty());
}

TEST_F(SequenceTest, CallbackThatEndsItsOwnSequenceStopsItThere) {
    Transform& t = Box();
    Sequence s = Tweens::NewSequence();
    // The sequence is declared before its items are added because the callback refers to it by
    // reference, and it must live until the frames have been stepped.
    s.Append(MoveX(t, 1, 0.25f))
        .AppendCallback([&] { s.Kill(); })
        .AppendCallback(Note("after kill"))
        .Append(MoveX(t, 5, 0.25f))
        .OnComplete(Note("done"));
    Sequence r = Tweens::NewSequence();
    r.Append(Tweens::LocalMoveY(t, 1, 0.25f))
        .AppendCallback([&] { r.Rewind(); })
        .AppendCallback(Note("after rewind"));
    StepSeconds(1);
    EXPECT_TRUE(log.empty());
    // Kill leaves x at the 1 already reached, while Rewind takes y back to 0; the items behind
    // either callback do not run.
    EXPECT_EQ(t.localPosition, engine::Vec3(1, 0, 0));
    EXPECT_FALSE(s.IsActive());
    EXPECT_FALSE(r.IsActive());
}

}  // namespace

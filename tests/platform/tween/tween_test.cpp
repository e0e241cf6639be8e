/*
 * Follows single tweens from creation to their end and checks values, completion counts and
 * whether the handle is still active. Tests make a box at a known x, start a tween on it, step
 * frames of 1/60 s and compare with values worked out from the ease, delay, loops and time scale.
 * Later tests act on tweens by target, where sequences count as well. Values in mid-flight are
 * compared with a tolerance, while end and start values are compared exactly.
 */
#include "platform/tween/tween.h"

#include <functional>
#include <string>

#include "platform/core/transform.h"
#include "support/engine_fixture.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Transform;
using engine::Tween;
using engine::Tweens;
using testing_support::EngineTest;

class TweenTest : public EngineTest {
  protected:
    Transform& MakeAt(float x) {
        Transform& t = Make("box").transform();
        t.localPosition.x = x;
        return t;
    }
};

TEST_F(TweenTest, EasesOutQuadByDefaultAndLandsExactlyOnItsEndOnTheLastFrame) {
    Transform& t = MakeAt(0.1f);
    int completions = 0;
    Tween tw = Tweens::LocalMoveX(t, 0.3f, 0.5f).OnComplete([&] { ++completions; });
    Step(15);  // a quarter second: out-quad is three quarters of the way
    // Out-quad at half time is 1 - 0.5 * 0.5 = 0.75, so x is about 0.25.
    EXPECT_NEAR(t.localPosition.x, 0.1f + 0.2f * 0.75f, 1e-4f);
    Step(14);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(tw.IsActive());
    Step(1);  // 30 frames of 1/60 s: the duration has passed
    EXPECT_EQ(t.localPosition.x, 0.3f);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(tw.IsComplete());
    EXPECT_FALSE(tw.IsActive());
    // Further frames must not report completion a second time.
    Step(10);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, ReadsItsStartValueWhenItBeginsToPlayNotWhenMade) {
    Transform& t = MakeAt(0);
    Tweens::LocalMoveX(t, 10, 1).SetEase(Ease::Linear).SetDelay(0.1f);
    Step(3);
    t.localPosition.x = 5;  // moved by something else while the tween waits
    // The delay is 6 frames, so the tween begins after x was set to 5 and is half-way from 5 to 10
    // at 7.5. With the start read at creation it would be at 5.
    Step(3 + 30);           // the rest of the delay, then half the tween
    EXPECT_NEAR(t.localPosition.x, 7.5f, 0.02f);
}

// Makes its tween from inside Update, so that the test can see whether a tween born during a frame
// still moves in that frame.
struct Starter : engine::Component {
    Tween made;
    void Update() override {
        // A handle without a tween is neither active nor complete; checking both keeps a finished
        // tween from being made again.
        if (!made.IsActive() && !made.IsComplete())
            made = Tweens::LocalMoveX(transform(), 1, 1.0f / 6).SetEase(Ease::Linear);
    }
};

TEST_F(TweenTest, TweenMadeInUpdateMovesByThatFramesWholeDelta) {
    auto& s = Make("starter").AddComponent<Starter>();
    Step(1);
    ASSERT_TRUE(s.made.IsActive());
    // The tween lasts 10 frames, so one whole delta is a tenth of the way. Were it first advanced
    // on the next frame, x would still be 0.
    EXPECT_NEAR(s.transform().localPosition.x, 0.1f, 1e-4f);
}

struct EndCase {
    const char* name;
    std::function<void(Tween&)> act;
    bool duringDelay;
    float x;  // where the value is left
    int completions;
};

// From 2 to 4 over a second; the action comes half-way (or in the delay, when the value has
// meanwhile been set to 7 by someone else).
TEST_F(TweenTest, KillCompleteAndRewindLeaveTheValueWhereTheyShould) {
    const EndCase cases[] = {
        {"kill", [](Tween& t) { t.Kill(); }, false, 3, 0},
        {"kill and complete", [](Tween& t) { t.Kill(true); }, false, 4, 1},
        {"rewind", [](Tween& t) { t.Rewind(); }, false, 2, 0},
        {"rewind before it began", [](Tween& t) { t.Rewind(); }, true, 7, 0},
        {"complete before it began", [](Tween& t) { t.Kill(true); }, true, 4, 1},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        Transform& t = MakeAt(2);
        int completions = 0;
        // A delay of 2 s outlasts the 30 frames stepped before the action, which keeps those cases
        // waiting.
        Tween tw =
            Tweens::LocalMoveX(t, 4, 1).SetEase(Ease::Linear).SetDelay(c.duringDelay ? 2 : 0);
        tw.OnComplete([&] { ++completions; });
        Step(30);
        if (c.duringDelay) t.localPosition.x = 7;
        c.act(tw);
        EXPECT_FALSE(tw.IsActive());
        EXPECT_EQ(tw.IsComplete(), c.completions == 1);
        // Three seconds cover the longest case, 2 s of delay and 1 s of movement, so a tween that
        // was still alive would move the value or report completion by now.
        StepSeconds(3);
        EXPECT_NEAR(t.localPosition.x, c.x, 1e-3f);
        // A plain kill stops at 3, a value summed up from frame times, and is left out of the
        // exact comparison.
        if (c.x != 3) {
            EXPECT_EQ(t.localPosition.x, c.x);  // ends and starts are exact
        }
        EXPECT_EQ(completions, c.completions);
        EXPECT_EQ(Tweens::ActiveCount(), 0);
    }
}

struct LoopCase {
    int loops;
    LoopType type;
    // 0.6 s is 0.1 s into the second loop of 0.5 s: a restart stands at 0.2, a yoyo on its way
    // back at 0.8.
    float at0_6;  // where it is 0.6 s in
    // A yoyo with an even number of loops ends on the start value, with an odd number on the end
    // value.
    float end;
};

TEST_F(TweenTest, LoopsRestartOrGoBackAndForth) {
    const LoopCase cases[] = {
        {2, LoopType::Restart, 0.2f, 1},
        {2, LoopType::Yoyo, 0.8f, 0},
        {3, LoopType::Yoyo, 0.8f, 1},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.loops * 10 + static_cast<int>(c.type));
        Transform& t = MakeAt(0);
        int completions = 0;
        Tweens::LocalMoveX(t, 1, 0.5f)
            .SetEase(Ease::Linear)
            .SetLoops(c.loops, c.type)
            .OnComplete([&] { ++completions; });
        Step(36);
        EXPECT_NEAR(t.localPosition.x, c.at0_6, 1e-3f);
        // Stops one frame short of the end: with two loops 36 + 23 = 59 of 60 frames, so
        // completion has to fall on the very next step.
        Step(30 * c.loops - 36 - 1);
        EXPECT_EQ(completions, 0);
        Step(1);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(t.localPosition.x, c.end);
    }
}

TEST_F(TweenTest, EndlessLoopsNeverCompleteUntilKilledWithCompletion) {
    Transform& t = MakeAt(0);
    int completions = 0;
    Tween tw = Tweens::LocalMoveX(t, 1, 0.5f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] {
        ++completions;
    });
    // 10.25 s are twenty full loops and half of another. Twenty is even, so the running loop goes
    // forward.
    StepSeconds(10.25);
    EXPECT_TRUE(tw.IsActive());
    EXPECT_EQ(completions, 0);
    tw.Kill(true);  // in a forward loop: it ends on the end value
    EXPECT_EQ(t.localPosition.x, 1);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, ScaledTweenHaltsAtTimeScaleZeroWhileRealTimeOneFinishes) {
    Transform& scaled = MakeAt(0);
    Transform& real = MakeAt(0);
    Tween s = Tweens::LocalMoveX(scaled, 1, 1);
    Tween r = Tweens::LocalMoveX(real, 1, 1).SetUpdate(true);
    engine::Time::SetTimeScale(0);
    StepSeconds(1.5);
    EXPECT_EQ(scaled.localPosition.x, 0);
    EXPECT_TRUE(s.IsActive());
    EXPECT_EQ(real.localPosition.x, 1);
    EXPECT_TRUE(r.IsComplete());
    engine::Time::SetTimeScale(2);
    // At time scale 2, half a real second gives the scaled tween the full second it needs, which
    // shows that the halt took nothing from it.
    StepSeconds(0.5);
    EXPECT_TRUE(s.IsComplete());
    EXPECT_EQ(scaled.localPosition.x, 1);
}

TEST_F(TweenTest, IsTweeningCountsLiveStandAloneTweensAndSequencesOnly) {
    Transform& a = MakeAt(0);
    Transform& b = MakeAt(0);
    Transform& c = MakeAt(0);
    EXPECT_FALSE(Tweens::IsTweening(a));
    Tween onA = Tweens::LocalMoveX(a, 1, 0.5f);
    EXPECT_TRUE(Tweens::IsTweening(a));
    onA.Pause();
    Step(10);
    EXPECT_TRUE(Tweens::IsTweening(a));  // paused counts
    EXPECT_EQ(a.localPosition.x, 0);     // but does not move
    onA.Play();
    // A sequence takes its first tween's target; the others nested in it do not count.
    Tweens::NewSequence()
        .Append(Tweens::LocalMoveX(b, 1, 0.2f))
        .Append(Tweens::LocalMoveX(c, 1, 0.2f));
    Step(1);
    EXPECT_TRUE(Tweens::IsTweening(b));
    EXPECT_FALSE(Tweens::IsTweening(c));
    // The paused and resumed tween on a is one, the sequence with its two nested tweens the other.
    EXPECT_EQ(Tweens::ActiveCount(), 2);
    StepSeconds(0.6);
    EXPECT_FALSE(Tweens::IsTweening(a));
    EXPECT_FALSE(Tweens::IsTweening(b));
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, KillAndRewindByTargetReachStandAloneTweensAndSequencesOfIt) {
    Transform& a = MakeAt(0);
    Transform& other = MakeAt(0);
    int completions = 0;
    const auto count = [&] { ++completions; };
    Tweens::LocalMoveX(a, 1, 1).OnComplete(count);
    Tweens::Scale(a, 2, 1).OnComplete(count);
    Tweens::NewSequence().Append(Tweens::LocalMoveY(a, 1, 1)).OnComplete(count);
    Tweens::NewSequence().Append(Tweens::LocalMoveY(other, 1, 1)).Append(Tweens::Scale(a, 3, 1));
    Tween untouched = Tweens::LocalMoveX(other, 1, 1);
    Step(30);
    // Counts the two tweens on a and the sequence that starts with one on a. The sequence whose
    // first tween moves the other box is not reached, although it scales a later on.
    EXPECT_EQ(Tweens::Kill(a, true), 3);
    EXPECT_EQ(completions, 3);
    EXPECT_EQ(a.localPosition, engine::Vec3(1, 1, 0));
    // The scale is 2 because the nested tween to 3 had not begun.
    EXPECT_EQ(a.localScale, engine::Vec3(2, 2, 2));
    EXPECT_TRUE(untouched.IsActive());
    // The sequence led by a tween on this box and the stand-alone tween make two.
    EXPECT_EQ(Tweens::Rewind(other), 2);
    EXPECT_EQ(other.localPosition, engine::Vec3(0, 0, 0));
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    EXPECT_EQ(Tweens::Kill(a), 0);
}

}  // namespace

// Tweens outliving their targets, and actions that start, kill or rewind tweens while the
// tweens are being advanced. Run under the sanitizers: a stray write shows up there.
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/tween/tween.h"
#include "support/engine_fixture.h"

namespace {

using engine::Ease;
using engine::Sequence;
using engine::Transform;
using engine::Tween;
using engine::Tweens;
using testing_support::EngineTest;

struct Gauge : engine::Component {
    float level = 0;
};

class TweenLifetimeTest : public EngineTest {};

TEST_F(TweenLifetimeTest, TweenOnADestroyedTargetEndsWithoutCompletionOrTouchingIt) {
    auto& go = Make("coin");
    auto& gauge = Make("hud").AddComponent<Gauge>();
    int completions = 0;
    Tween move = Tweens::Move(go.transform(), {0, 5, 0}, 1).OnComplete([&] { ++completions; });
    // The setter writes straight into the component: a write after it is freed is caught.
    Gauge* raw = &gauge;
    Tween fill = Tweens::To(
                     gauge, [raw] { return raw->level; }, [raw](float v) { raw->level = v; }, 1, 1)
                     .OnComplete([&] { ++completions; });
    Step(10);
    engine::Destroy(go);
    engine::Destroy(gauge);
    Step(1);  // destroyed at the end of this frame
    Step(120);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fill.IsActive());
    EXPECT_FALSE(move.IsComplete());
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    move.Kill(true);
    fill.Rewind();
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenLifetimeTest, SequenceEndsWithItsTargetAndSkipsNestedTweensWhoseTargetIsGone) {
    auto& panel = Make("panel");
    auto& icon = Make("icon");
    int calls = 0;
    Sequence gone = Tweens::NewSequence();
    gone.Append(Tweens::LocalMoveX(panel.transform(), 1, 0.5f))
        .AppendCallback([&] { ++calls; })
        .OnComplete([&] { ++calls; });

    auto& label = Make("label");
    int iconDone = 0;
    Sequence goesOn = Tweens::NewSequence();
    goesOn.Append(Tweens::LocalMoveX(label.transform(), 1, 0.5f))
        .Join(Tweens::Scale(icon.transform(), 2, 0.5f).OnComplete([&] { ++iconDone; }))
        .AppendCallback([&] { ++calls; });
    Step(10);
    engine::Destroy(panel);
    engine::Destroy(icon);
    StepSeconds(1);
    EXPECT_FALSE(gone.IsActive());
    EXPECT_FALSE(gone.IsComplete());
    EXPECT_TRUE(goesOn.IsComplete());
    EXPECT_EQ(iconDone, 0);
    EXPECT_EQ(calls, 1);  // the callback of the sequence whose own target lives
    EXPECT_EQ(label.transform().localPosition.x, 1);
}

TEST_F(TweenLifetimeTest, CompletionsMayStartKillAndRewindTweensWhileTheyRun) {
    Transform& t = Make("box").transform();
    Transform& u = Make("other").transform();
    int laterDone = 0;
    Tween next;
    Tween later = Tweens::LocalMoveY(u, 1, 1).OnComplete([&] { ++laterDone; });
    Tween first = Tweens::LocalMoveX(t, 1, 0.1f);
    first.OnComplete([&] {
        first.Kill(true);  // itself: already ended, nothing happens
        first.Rewind();
        later.Kill();  // later in this frame's list
        EXPECT_FALSE(Tweens::IsTweening(t));
        next = Tweens::LocalMoveX(t, 3, 0.1f).SetEase(Ease::Linear);
        EXPECT_TRUE(Tweens::IsTweening(t));
    });
    StepSeconds(0.1);
    EXPECT_EQ(t.localPosition.x, 1);  // the new one plays from the next frame
    const float y = u.localPosition.y;
    StepSeconds(0.2);
    EXPECT_EQ(t.localPosition.x, 3);
    EXPECT_TRUE(next.IsComplete());
    EXPECT_EQ(u.localPosition.y, y);
    EXPECT_EQ(laterDone, 0);
}

TEST_F(TweenLifetimeTest, AnActionHoldingItsOwnTweenDoesNotKeepItAlive) {
    Transform& t = Make("box").transform();
    std::weak_ptr<engine::TweenCore> finished, killed, sequence;
    {
        Tween a = Tweens::LocalMoveX(t, 1, 0.1f);
        a.OnComplete([a] { EXPECT_TRUE(a.IsComplete()); });
        finished = a.core();
        Tween b = Tweens::Scale(t, 2, 1);
        b.OnComplete([b] {});
        b.Kill();
        killed = b.core();
        Sequence s = Tweens::NewSequence();
        s.Append(Tweens::LocalMoveY(t, 1, 0.1f)).AppendCallback([s] {});
        sequence = s.core();
    }
    StepSeconds(0.2);
    EXPECT_TRUE(finished.expired());
    EXPECT_TRUE(killed.expired());
    EXPECT_TRUE(sequence.expired());
}

// An engine torn down with tweens still playing frees them, whatever their actions hold.
TEST_F(TweenLifetimeTest, EngineTornDownWhilePlaying) {
    std::weak_ptr<engine::TweenCore> left;
    {
        Transform& t = Make("box").transform();
        Tween a = Tweens::LocalMoveX(t, 1, 10);
        a.OnComplete([a] {});
        left = a.core();
        Step(2);
    }
    engine_.reset();
    EXPECT_TRUE(left.expired());
}

}  // namespace

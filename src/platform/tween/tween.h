// Tweens: one value of a target animated over a duration with an ease (out-quad unless set),
// in scaled or real time, with loops, completion actions and sequences; punches that spring
// back to their start value. A Tween is a cheap handle: calls on a finished one do nothing.
// Start values are read when a tween begins to play, not when it is made.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/tween/ease.h"

namespace engine {

class Transform;
struct TweenCore;  // the running state, owned by the TweenSystem

enum class LoopType { Restart, Yoyo };

class Tween {
  public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}

    Tween& SetEase(Ease ease);
    // true: runs on unscaled time, unaffected by the time scale.
    Tween& SetUpdate(bool realTime);
    // loops = -1 repeats for ever; a yo-yo loop plays forward, then backward.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetDelay(float seconds);
    Tween& OnComplete(std::function<void()> action);

    void Pause();
    void Play();
    // Stops it for good; with complete, it first jumps to its end and runs its completion.
    void Kill(bool complete = false);
    // Back to its start values and stopped for good; the completion does not run.
    void Rewind();

    bool IsActive() const;  // alive: playing or paused, not finished or killed
    bool IsPlaying() const;
    bool IsComplete() const;  // finished all its loops
    float Duration() const;   // one loop, without the delay
    // For co_await in routines: done once it has completed or been killed.
    bool WaitDone() const { return !IsActive(); }

    const std::shared_ptr<TweenCore>& core() const { return core_; }

  protected:
    std::shared_ptr<TweenCore> core_;
};

// Tweens and callbacks laid out on one timeline; nested tweens are driven by the sequence.
// Its own timeline runs evenly unless SetEase is called. It is built before it plays: once
// playing (or put into another sequence) the building calls do nothing. A tween put into it
// keeps its ease and completion but no longer plays, pauses or ends on its own: it lives as long
// as the sequence, and its loops (endless ones count once) and delay are fixed from then on.
class Sequence : public Tween {
  public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<TweenCore> core) : Tween(std::move(core)) {}

    Sequence& Append(Tween t);            // after everything so far
    Sequence& Join(Tween t);              // together with the last appended item
    Sequence& Insert(float at, Tween t);  // at a fixed time from the start
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> action);

    // The settings of Tween, returning the sequence so that building can go on after them.
    Sequence& SetEase(Ease ease) { return Chain(Tween::SetEase(ease)); }
    Sequence& SetUpdate(bool realTime) { return Chain(Tween::SetUpdate(realTime)); }
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) {
        return Chain(Tween::SetLoops(loops, type));
    }
    Sequence& SetDelay(float seconds) { return Chain(Tween::SetDelay(seconds)); }
    Sequence& OnComplete(std::function<void()> action) {
        return Chain(Tween::OnComplete(std::move(action)));
    }

  private:
    Sequence& Chain(Tween&) { return *this; }
};

struct Tweens {
    // The general form: any value reached through a getter and a setter, for a target whose
    // destruction ends the tween and by which it can be killed, rewound or asked after.
    static Tween To(const Object& target, std::function<float()> get,
                    std::function<void(float)> set, float end, float duration);
    static Tween To(const Object& target, std::function<Vec2()> get, std::function<void(Vec2)> set,
                    Vec2 end, float duration);
    static Tween To(const Object& target, std::function<Vec3()> get, std::function<void(Vec3)> set,
                    Vec3 end, float duration);
    static Tween To(const Object& target, std::function<Color()> get,
                    std::function<void(Color)> set, Color end, float duration);

    // Transform shortcuts; the transform is the target.
    static Tween Move(Transform& t, Vec3 end, float duration);  // world position
    static Tween MoveX(Transform& t, float x, float duration);  // world x only
    static Tween MoveY(Transform& t, float y, float duration);  // world y only
    static Tween LocalMove(Transform& t, Vec3 end, float duration);
    static Tween LocalMoveX(Transform& t, float x, float duration);
    static Tween LocalMoveY(Transform& t, float y, float duration);
    static Tween Scale(Transform& t, Vec3 end, float duration);  // local scale
    static Tween Scale(Transform& t, float uniform, float duration);
    // To these Euler angles (degrees) by the shortest way.
    static Tween Rotate(Transform& t, Vec3 euler, float duration);  // world rotation
    static Tween LocalRotate(Transform& t, Vec3 euler, float duration);
    // Punches work on the local scale and the local position.
    // Jumps out by strength from the current local scale and springs back in vibrato
    // decaying swings, ending exactly at the start value. Elasticity 1: each backward swing goes
    // as far past the start as the forward one went; 0: swings only between punched and start.
    static Tween PunchScale(Transform& t, Vec3 strength, float duration, int vibrato = 10,
                            float elasticity = 1);
    static Tween PunchPosition(Transform& t, Vec3 strength, float duration, int vibrato = 10,
                               float elasticity = 1);

    static Sequence NewSequence();

    // Stand-alone tweens and sequences on this target (nested ones are the sequence's).
    static int Kill(const Object& target, bool complete = false);
    static int Rewind(const Object& target);
    // Whether a stand-alone tween on this target is alive; paused ones count, nested do not.
    static bool IsTweening(const Object& target);
    static int ActiveCount();
};

}  // namespace engine

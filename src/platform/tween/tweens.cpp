/*
 * Builds a TweenCore for each request and hands it to the engine's TweenSystem, whose Advance
 * plays it. Value tweens pass through StartValue, while rotations and punches bring their own
 * driver; all of these end in Start, and a sequence is built apart with neither target nor driver.
 * A value tween reads nothing here: its getter runs when play begins, after any delay. Kills and
 * queries match on the target's handle pointer.
 */
#include <memory>
#include <utility>

#include "platform/core/engine.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/tween/punch_driver.h"
#include "platform/tween/punch_wave.h"
#include "platform/tween/rotation_driver.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_core.h"
#include "platform/tween/value_driver.h"

namespace engine {

namespace {

// Keeps the target's handle rather than the object, so playback can tell when the object is gone
// and end the tween instead of applying it.
Tween Start(const Object& target, std::unique_ptr<TweenDriver> driver, float duration) {
    auto core = std::make_shared<TweenCore>();
    core->target = target.handle();
    core->driver = std::move(driver);
    // With a duration of 0 or less, ShowValue applies progress 1 directly and never divides by it.
    core->duration = std::max(duration, 0.0f);
    Engine::Current().tweens().Add(core);
    return Tween(std::move(core));
}

template <typename T>
Tween StartValue(const Object& target, std::function<T()> get, std::function<void(T)> set, T end,
                 float duration) {
    return Start(target, std::make_unique<ValueDriver<T>>(std::move(get), std::move(set), end),
                 duration);
}

// The getters and setters hold the transform by Ref: they only run while it exists.
Tween WorldAxis(Transform& t, int axis, float value, float duration) {
    const Ref<Transform> r(t);
    return StartValue<float>(
        t, [r, axis] { return axis == 0 ? r->position().x : r->position().y; },
        [r, axis](float v) {
            // Read afresh on every write so that only one axis changes: MoveX and MoveY can run
            // together without undoing each other.
            Vec3 p = r->position();
            (axis == 0 ? p.x : p.y) = v;
            r->SetPosition(p);
        },
        value, duration);
}

Tween LocalAxis(Transform& t, int axis, float value, float duration) {
    const Ref<Transform> r(t);
    return StartValue<float>(
        t, [r, axis] { return axis == 0 ? r->localPosition.x : r->localPosition.y; },
        [r, axis](float v) { (axis == 0 ? r->localPosition.x : r->localPosition.y) = v; }, value,
        duration);
}

Tween Punch(Transform& t, PunchDriver::Channel channel, Vec3 strength, float duration, int vibrato,
            float elasticity) {
    const int swings = PunchSwings(vibrato, duration);
    return Start(t, std::make_unique<PunchDriver>(t, channel, strength, swings, elasticity),
                 duration);
}

}  // namespace

Tween Tweens::To(const Object& target, std::function<float()> get, std::function<void(float)> set,
                 float end, float duration) {
    return StartValue(target, std::move(get), std::move(set), end, duration);
}

Tween Tweens::To(const Object& target, std::function<Vec2()> get, std::function<void(Vec2)> set,
                 Vec2 end, float duration) {
    return StartValue(target, std::move(get), std::move(set), end, duration);
}

Tween Tweens::To(const Object& target, std::function<Vec3()> get, std::function<void(Vec3)> set,
                 Vec3 end, float duration) {
    return StartValue(target, std::move(get), std::move(set), end, duration);
}

Tween Tweens::To(const Object& target, std::function<Color()> get, std::function<void(Color)> set,
                 Color end, float duration) {
    return StartValue(target, std::move(get), std::move(set), end, duration);
}

// Writes all three axes each time, so if a MoveX runs on the same transform, whichever is stepped
// last in a frame decides x.
Tween Tweens::Move(Transform& t, Vec3 end, float duration) {
    const Ref<Transform> r(t);
    return StartValue<Vec3>(
        t, [r] { return r->position(); }, [r](Vec3 v) { r->SetPosition(v); }, end, duration);
}

Tween Tweens::MoveX(Transform& t, float x, float duration) {
    return WorldAxis(t, 0, x, duration);
}

Tween Tweens::MoveY(Transform& t, float y, float duration) {
    return WorldAxis(t, 1, y, duration);
}

Tween Tweens::LocalMove(Transform& t, Vec3 end, float duration) {
    const Ref<Transform> r(t);
    return StartValue<Vec3>(
        t, [r] { return r->localPosition; }, [r](Vec3 v) { r->localPosition = v; }, end, duration);
}

Tween Tweens::LocalMoveX(Transform& t, float x, float duration) {
    return LocalAxis(t, 0, x, duration);
}

Tween Tweens::LocalMoveY(Transform& t, float y, float duration) {
    return LocalAxis(t, 1, y, duration);
}

Tween Tweens::Scale(Transform& t, Vec3 end, float duration) {
    const Ref<Transform> r(t);
    return StartValue<Vec3>(
        t, [r] { return r->localScale; }, [r](Vec3 v) { r->localScale = v; }, end, duration);
}

Tween Tweens::Scale(Transform& t, float uniform, float duration) {
    return Scale(t, Vec3{uniform, uniform, uniform}, duration);
}

// The angles become one fixed end orientation up front, so whole extra turns in them are lost. The
// driver's last argument is the only difference from LocalRotate.
Tween Tweens::Rotate(Transform& t, Vec3 euler, float duration) {
    return Start(t, std::make_unique<RotationDriver>(t, Quat::Euler(euler), true), duration);
}

Tween Tweens::LocalRotate(Transform& t, Vec3 euler, float duration) {
    return Start(t, std::make_unique<RotationDriver>(t, Quat::Euler(euler), false), duration);
}

Tween Tweens::PunchScale(Transform& t, Vec3 strength, float duration, int vibrato,
                         float elasticity) {
    return Punch(t, PunchDriver::Channel::LocalScale, strength, duration, vibrato, elasticity);
}

Tween Tweens::PunchPosition(Transform& t, Vec3 strength, float duration, int vibrato,
                            float elasticity) {
    return Punch(t, PunchDriver::Channel::LocalPosition, strength, duration, vibrato, elasticity);
}

Sequence Tweens::NewSequence() {
    auto core = std::make_shared<TweenCore>();
    core->isSequence = true;
    // Its timeline runs evenly unless asked: appended items start when the ones before end.
    core->ease = Ease::Linear;
    // Registered while still empty, with a timeline of length 0: if nothing is added before its
    // first step, it finishes there.
    Engine::Current().tweens().Add(core);
    return Sequence(std::move(core));
}

// With complete set, each match jumps to its final state and runs its completion; otherwise it
// stops where it is. An endless tween completes the loop it is in: 2.5 s into loops of 1 s, loops
// becomes 3. With Yoyo that third loop runs forward and stops at the end value, while at 1.5 s it
// would stop back at the start.
int Tweens::Kill(const Object& target, bool complete) {
    return Engine::Current().tweens().Kill(target.handle().get(), complete);
}

// Ends the tweens as well as showing position 0, and runs no completion. One still waiting out its
// delay has read no start value, so nothing is written.
int Tweens::Rewind(const Object& target) {
    return Engine::Current().tweens().Rewind(target.handle().get());
}

bool Tweens::IsTweening(const Object& target) {
    return Engine::Current().tweens().IsTweening(target.handle().get());
}

int Tweens::ActiveCount() {
    return Engine::Current().tweens().ActiveCount();
}

}  // namespace engine

/*
 * Checks that rotation tweens take the shorter arc and act in the right space. Each test starts
 * tweens, steps frames and measures the angle left between quaternions, which avoids comparing
 * Euler triples that may differ for one and the same rotation.
 */
#include "platform/core/transform.h"
#include "platform/tween/tween.h"
#include "support/engine_fixture.h"

namespace {

using engine::Ease;
using engine::Quat;
using engine::Transform;
using engine::Tweens;
using engine::Vec3;
using testing_support::EngineTest;

class RotationTweenTest : public EngineTest {};

struct Turn {
    Vec3 from, to;
    float degrees;  // the short way round
};

TEST_F(RotationTweenTest, RotationTweensTurnTheShortWay) {
    const Turn turns[] = {
        {{0, 0, 0}, {0, 0, 45}, 45},  {{0, 0, 350}, {0, 0, 0}, 10}, {{0, 0, 10}, {0, 0, 350}, 20},
        {{0, 0, 0}, {0, 270, 0}, 90}, {{30, 0, 0}, {30, 0, 0}, 0},
    };
    for (const Turn& c : turns) {
        SCOPED_TRACE(c.to.y + c.to.z);
        Transform& t = Make("wheel").transform();
        t.localRotation = Quat::Euler(c.from);
        const Quat start = t.rotation();
        const Quat end = Quat::Euler(c.to);
        Tweens::Rotate(t, c.to, 0.2f).SetEase(Ease::Linear);
        Step(6);  // half-way: half the short turn from either end
        // Being half the short angle from both ends puts the wheel on the short arc: from 350 to 0
        // it is 5 degrees from each, where the long way round would give 175.
        EXPECT_NEAR(Quat::Angle(start, t.rotation()), c.degrees / 2, 0.05f);
        EXPECT_NEAR(Quat::Angle(t.rotation(), end), c.degrees / 2, 0.05f);
        Step(6);
        EXPECT_NEAR(Quat::Angle(t.rotation(), end), 0, 0.05f);  // acos is coarse near 0
    }
}

TEST_F(RotationTweenTest, RotateTurnsTheWorldRotationAndLocalRotateTheLocalOne) {
    Transform& parent = Make("car").transform();
    // The turned parent makes world and local rotation differ, so a tween working in the wrong
    // space would miss its target.
    parent.localRotation = Quat::Euler(0, 90, 0);
    Transform& world = Make("world", &parent).transform();
    Transform& local = Make("local", &parent).transform();
    Tweens::Rotate(world, {0, 0, 30}, 0.1f);
    Tweens::LocalRotate(local, {0, 0, 30}, 0.1f);
    StepSeconds(0.2);
    EXPECT_NEAR(Quat::Angle(world.rotation(), Quat::Euler(0, 0, 30)), 0, 0.05f);
    EXPECT_NEAR(Quat::Angle(local.localRotation, Quat::Euler(0, 0, 30)), 0, 0.05f);
    EXPECT_NEAR(local.localEulerAngles().z, 30, 0.01f);
}

}  // namespace

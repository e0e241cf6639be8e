#include <cmath>

#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"
#include "ui_fixture.h"

namespace {

using engine::Camera;
using engine::Quat;
using engine::RectTransformUtility;
using engine::Vec2;
using engine::Vec3;
using ui_testing::ScreenCentre;
using ui_testing::UiTest;

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-2f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class CameraTest : public UiTest {
  protected:
    Camera& MakeCamera(Vec3 at, Vec3 euler) {
        auto& go = Make("Camera");
        go.tag = "MainCamera";
        go.transform().localPosition = at;
        go.transform().SetLocalEulerAngles(euler);
        return go.AddComponent<Camera>();
    }
};

TEST_F(CameraTest, PointsAheadLandAtTheCentreAndRightLandsRight) {
    Camera& cam = MakeCamera({0, 2, -5}, {});
    ExpectNear(cam.WorldToScreenPoint({0, 2, 5}), {540, 960, 10});
    const Vec3 right = cam.WorldToScreenPoint({1, 2, 5});
    EXPECT_GT(right.x, 540);
    EXPECT_NEAR(right.y, 960, 1e-2f);
    // The top of the 60 degree view lands on the top edge.
    const float top = 2 + 10 * std::tan(30 * engine::Deg2Rad);
    ExpectNear(cam.WorldToScreenPoint({0, top, 5}), {540, 1920, 10});
}

TEST_F(CameraTest, ForwardTurnsWithTheRotationInALeftHandedWorld) {
    // Turned 90 degrees about y, it looks along +x, with -z on its right.
    Camera& cam = MakeCamera({}, {0, 90, 0});
    ExpectNear(cam.WorldToScreenPoint({10, 0, 0}), {540, 960, 10});
    EXPECT_GT(cam.WorldToScreenPoint({10, 0, -1}).x, 540);
    // Pitched down 90 degrees, it looks along -y.
    Camera& down = MakeCamera({0, 10, 0}, {90, 0, 0});
    ExpectNear(down.WorldToScreenPoint({0, 0, 0}), {540, 960, 10});
}

TEST_F(CameraTest, ScreenToWorldUndoesWorldToScreen) {
    engine().device().screenWidth = 720;  // not square, not the reference
    engine().device().screenHeight = 1280;
    Camera& cam = MakeCamera({3, 4, -8}, {20, -35, 5});
    cam.fieldOfView = 45;
    for (const Vec3 p : {Vec3{0, 0, 0}, Vec3{5, 1, 12}, Vec3{-2, 6, 3}})
        ExpectNear(cam.ScreenToWorldPoint(cam.WorldToScreenPoint(p)), p);
}

// A camera that keeps the width of a 9:16 view: a narrower screen sees farther up and down
// and exactly as far across; a 9:16 or wider one projects as if nothing were kept.
TEST_F(CameraTest, ANarrowestShapeKeepsTheWidthOfViewOnTallerScreens) {
    struct Case {
        int width, height;
        float halfHeightTangent;  // tan(30 degrees) = 0.57735, times the kept width's share
    };
    const Case cases[] = {
        {1080, 1920, 0.57735f},            // 9:16 itself
        {1536, 2048, 0.57735f},            // 3:4, wider: the vertical field holds
        {1080, 2640, 0.57735f * 22 / 16},  // 9:22
        {1179, 2556, 0.57735f * 0.5625f / (1179.0f / 2556)},
    };
    for (const Case& c : cases) {
        engine().device().screenWidth = c.width;
        engine().device().screenHeight = c.height;
        Camera& cam = MakeCamera({0, 0, 0}, {});
        cam.narrowestAspect = 9.0f / 16;
        EXPECT_NEAR(cam.halfHeightTangent(), c.halfHeightTangent, 1e-5f)
            << c.width << "x" << c.height;
        // At depth 10 a point 10 * tan(30) * 9/16 to the right lands on the right edge of a
        // 9:16 screen and of every narrower one.
        const float edge = 10 * 0.57735f * 9 / 16;
        const float x = cam.WorldToScreenPoint({edge, 0, 10}).x;
        if (static_cast<float>(c.width) / c.height <= 9.0f / 16 + 1e-4f)
            EXPECT_NEAR(x, static_cast<float>(c.width), 0.05f) << c.width << "x" << c.height;
        else
            EXPECT_LT(x, static_cast<float>(c.width)) << "a wider screen sees farther across";
        // And the inverse still undoes it.
        ExpectNear(cam.ScreenToWorldPoint(cam.WorldToScreenPoint({1, 2, 7})), {1, 2, 7});
    }
    // Without a narrowest shape the vertical field holds on the tall phone too.
    engine().device().screenWidth = 1080;
    engine().device().screenHeight = 2640;
    Camera& plain = MakeCamera({0, 0, 0}, {});
    EXPECT_NEAR(plain.halfHeightTangent(), 0.57735f, 1e-5f);
}

TEST_F(CameraTest, MainIsTheFirstActiveTaggedCamera) {
    auto& untagged = Make("Side").AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& first = MakeCamera({}, {});
    Camera& second = MakeCamera({}, {});
    EXPECT_EQ(Camera::main(), &first);
    first.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), &second);
    (void)untagged;
}

TEST_F(UiTest, ScreenPointsMapIntoARectRelativeToItsPivot) {
    auto& parent = MakeRect("Parent", {400, 400});
    parent.transform().localScale = {2, 2, 1};
    auto& rt =
        *MakeRect("Box", {100, 50}, {}, &parent.transform()).GetComponent<engine::RectTransform>();
    rt.pivot = {0, 0};
    rt.SetAnchoredPosition({0, 0});  // its bottom left sits at the screen centre

    Vec2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(
        rt, ScreenCentre + Vec2{40, 20}, local));
    EXPECT_NEAR(local.x, 20, 1e-3f);  // the parent doubles everything
    EXPECT_NEAR(local.y, 10, 1e-3f);
    EXPECT_TRUE(
        RectTransformUtility::RectangleContainsScreenPoint(rt, ScreenCentre + Vec2{190, 90}));
    EXPECT_FALSE(
        RectTransformUtility::RectangleContainsScreenPoint(rt, ScreenCentre + Vec2{210, 10}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rt, ScreenCentre - Vec2{1, 1}));

    // A UI object's world position is already its screen point.
    const Vec2 s = RectTransformUtility::WorldToScreenPoint(nullptr, rt.transform().position());
    EXPECT_NEAR(s.x, 540, 1e-3f);
    EXPECT_NEAR(s.y, 960, 1e-3f);
}

}  // namespace

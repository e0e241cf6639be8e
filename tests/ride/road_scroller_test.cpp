// The road texture runs at the car's speed times 30 over the road's length, in game time,
// and stands still on a road of no length; the tint goes to the road's own material.
#include <cmath>

#include "platform/render/renderer.h"
#include "ride/road_scroller.h"
#include "ride_fixture.h"

namespace {

using ride_testing::RideTest;

class RoadScrollerTest : public RideTest {
  protected:
    beetle::RoadScroller& MakeSurface(float length, float scaleZ = 1) {
        engine().BeginBuild();
        engine::GameObject& go = Make("RoadSurface");
        go.transform().localScale = {1, 1, scaleZ};
        surface = &go.AddComponent<engine::MeshRenderer>();
        surface->size = {12, 0, length};
        surface->SetSharedMaterial(shared);
        auto& scroller = go.AddComponent<beetle::RoadScroller>();
        engine().EndBuild();
        return scroller;
    }
    float OffsetY() { return surface->material().mainTextureOffset.y; }

    std::shared_ptr<engine::Material> shared = std::make_shared<engine::Material>("Road");
    engine::MeshRenderer* surface = nullptr;
};

TEST_F(RoadScrollerTest, OffsetGrowsAtSpeedTimes30OverTheLengthPerSecond) {
    struct Case {
        float length;
        float scaleZ;
        float perSecondAt40;
    };
    for (const Case c : {Case{400, 1, 3}, Case{200, 2, 3}, Case{100, 1, 12}, Case{0, 1, 0}}) {
        SCOPED_TRACE(testing::Message() << c.length << " x " << c.scaleZ);
        Recreate({});
        BuildRide();
        HoldSpeed(40);
        MakeSurface(c.length, c.scaleZ);
        Step(1);
        const float start = OffsetY();
        StepSeconds(1);
        EXPECT_NEAR(OffsetY() - start, c.perSecondAt40, 1e-3f);
        EXPECT_TRUE(std::isfinite(OffsetY()));
        EXPECT_EQ(surface->material().mainTextureOffset.x, 0);
    }
}

TEST_F(RoadScrollerTest, FollowsTheSpeedEventAndStopsAtTimeScaleZero) {
    BuildRide();
    HoldSpeed(40);
    MakeSurface(400);
    Step(1);
    controller->SetBeetleSpeed(20);
    float start = OffsetY();
    StepSeconds(1);
    EXPECT_NEAR(OffsetY() - start, 1.5f, 1e-3f);

    engine::Time::SetTimeScale(0);
    start = OffsetY();
    StepSeconds(1);
    EXPECT_EQ(OffsetY(), start);
    EXPECT_EQ(shared->mainTextureOffset.y, 0);  // the road's own copy runs, not the shared one
}

TEST_F(RoadScrollerTest, TintBeforeStartGoesToTheRoadsOwnMaterial) {
    BuildRide();
    beetle::RoadScroller& scroller = MakeSurface(400);
    const engine::Color dusk{0.4f, 0.3f, 0.6f};
    scroller.SetAlbedoColor(dusk);  // the level is set up before the road's Start
    Step(2);
    EXPECT_EQ(surface->material().color, dusk);
    EXPECT_EQ(shared->color, engine::Color::White());
}

}  // namespace

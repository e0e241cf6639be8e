// Points and the multiplier: the rate of each speed band, accrual only while the countdown
// runs, the diamond steps at contact and the label at the icon's arrival, the counts in their
// entry order, and the shown points held within an int.
#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "popups/pick_up_mover.h"
#include "ride_fixture.h"

namespace {

using beetle::CollectibleType;
using beetle::PickUpMover;
using beetle::PointManager;
using ride_testing::AheadOfCamera;
using ride_testing::RideTest;

// The star sits up and to the right of the screen centre.
constexpr engine::Vec2 StarAt{300, 700};
constexpr double Frame = 1.0 / 64;  // exact in binary: a second of frames adds up exactly

// The labels, star and icon template are the test's own, wired into the ride's point counter in
// place of the authored ones, so their positions and starting texts are known. The pointers stay
// null until BuildPoints has run.
class PointsTest : public RideTest {
  protected:
    // The ride, its point counter given two labels, a star on a canvas of the test's, a camera
    // at the origin and an icon template; the car's start starts the ride, or pauses it for the
    // tutorial on a first ride.
    void BuildPoints(bool tutorialShown = true) {
        // BuildRide calls alsoAuthor after it has authored the ride and set pointManager, but
        // before it ends the build and steps the first frame. The wiring is thus complete when the
        // ride starts. One start frame instead of the default five keeps the time that passes
        // before a test begins short.
        BuildRide({.tutorialShown = tutorialShown,
                   .alsoAuthor =
                       [this] {
                           engine::GameObject& cameraObject = Make("Camera");
                           auto& camera = cameraObject.AddComponent<engine::Camera>();

                           engine::GameObject& canvas = Make("TestCanvas");
                           canvas.AddComponent<engine::RectTransform>();
                           canvas.AddComponent<engine::Canvas>();
                           star = &Make("Star", &canvas.transform());
                           star->AddComponent<engine::RectTransform>().SetAnchoredPosition(StarAt);
                           points = &Label(canvas, "Points", "0");
                           multiplier = &Label(*star, "Multiplier", "x1");

                           engine::GameObject& icon = scene().CreateTemplate("UiCollectible");
                           icon.AddComponent<engine::RectTransform>();
                           icon.AddComponent<engine::Image>();
                           auto& mover = icon.AddComponent<PickUpMover>();

                           pointManager->pointsText = points;
                           pointManager->multiplierText = multiplier;
                           pointManager->cam = &camera;
                           pointManager->star = star;
                           pointManager->uiCollectible = &mover;
                       },
                   .startFrames = 1});
    }

    engine::Text& Label(engine::GameObject& parent, std::string name, std::string shown) {
        engine::GameObject& go = Make(std::move(name), &parent.transform());
        go.AddComponent<engine::RectTransform>();
        auto& label = go.AddComponent<engine::Text>();
        label.text = std::move(shown);
        return label;
    }

    // Reports a pick-up straight to the counter, with no diamond object behind it. AheadOfCamera
    // places it at the screen centre, which fixes where the icon's flight begins.
    void Collect(CollectibleType type, int way = 2) {
        pointManager->DiamondCollected(type, nullptr, AheadOfCamera, way);
    }

    std::vector<PickUpMover*> Icons() const {
        std::vector<PickUpMover*> icons;
        // Flying icons are children of the star, but so is the multiplier label, so children
        // without a PickUpMover are passed over.
        for (engine::Transform* child : star->transform().children())
            if (auto* m = child->gameObject().GetComponent<PickUpMover>()) icons.push_back(m);
        return icons;
    }

    engine::GameObject* star = nullptr;
    engine::Text* points = nullptr;
    engine::Text* multiplier = nullptr;
};

TEST_F(PointsTest, RateFollowsTheSpeedBandPlusOnePointPerSecond) {
    BuildPoints();
    struct Case {
        float speed;
        float rate;
    };
    // Speeds lie on both sides of the band edges: 14.9 still earns the lowest rate and 15 the
    // next, 29.9 the middle one and 30 the highest.
    const std::vector<Case> cases{{0, 0.015f},   {14.9f, 0.015f}, {15, 1.1f},
                                  {29.9f, 1.1f}, {30, 3.5f},      {55, 3.5f}};
    for (const Case& c : cases) {
        HoldSpeed(c.speed);
        // Points carry over from one case to the next, so each case measures only its own gain.
        const int before = pointManager->GetPoints();
        Step(64, Frame);
        EXPECT_EQ(pointManager->_pointPerSec, c.rate) << "speed " << c.speed;
        // Shown points are hundredths, and every second adds one point to the rate: at speed 0
        // that is (0.015 + 1) * 100 = 101.5. Both readings are rounded down, so their difference
        // can be off by less than 1, giving 101 or 102.
        EXPECT_NEAR(pointManager->GetPoints() - before, (c.rate + 1) * 100, 1) << c.speed;
    }
}

TEST_F(PointsTest, ACountingSecondAtTopSpeedShows450More) {
    BuildPoints();
    HoldSpeed(beetle::BeetleController::MaxSpeed);
    const int before = pointManager->GetPoints();
    Step(64, Frame);
    // The top band gives 3.5 + 1 = 4.5 points a second, shown as 450. 4.5 / 64 is exact in binary,
    // so no tolerance is needed.
    EXPECT_EQ(pointManager->GetPoints() - before, 450);
    EXPECT_EQ(points->text, std::to_string(pointManager->GetPoints()));
}

TEST_F(PointsTest, NothingAccruesWhileTheCountdownIsHaltedButIconsStillLand) {
    // With the tutorial unseen, the car's start pauses the ride, so the time scale is 0 and the
    // countdown halted without any further call.
    BuildPoints(/*tutorialShown=*/false);
    ASSERT_EQ(engine::Time::timeScale(), 0);
    ASSERT_FALSE(timeManager->IsCounting());
    Collect(CollectibleType::DiamondRed);
    StepSeconds(0.7);
    EXPECT_EQ(pointManager->GetPoints(), 0);
    EXPECT_EQ(points->text, "0") << "the authored text stays";
    // The multiplier starts at 1 and a red diamond adds 5.
    EXPECT_EQ(multiplier->text, "x6") << "the icon flies in real time";

    timeManager->GameStarted();
    HoldSpeed(beetle::BeetleController::MaxSpeed);
    Step(64, Frame);
    // The multiplier stands at 6 here, yet the second still brings 450: it does not enter into the
    // accrual. The total can be compared directly because nothing was earned before.
    EXPECT_EQ(pointManager->GetPoints(), 450);
    timeManager->PauseGame();  // as at time up
    Step(64, Frame);
    EXPECT_EQ(pointManager->GetPoints(), 450);
}

TEST_F(PointsTest, EachColourRaisesTheMultiplierAtContactAndTheLabelOnArrival) {
    BuildPoints();
    struct Case {
        CollectibleType type;
        int step;
    };
    // The steps add up from case to case: from 1 the multiplier goes to 6, 10, 13 and 15.
    const std::vector<Case> cases{{CollectibleType::DiamondRed, 5},
                                  {CollectibleType::DiamondPurple, 4},
                                  {CollectibleType::DiamondGreen, 3},
                                  {CollectibleType::DiamondBlue, 2}};
    for (const Case& c : cases) {
        const int before = pointManager->GetMultiplier();
        // Kept before the pick-up, because the label must still show it right after contact, when
        // the multiplier itself has already risen.
        const std::string shown = multiplier->text;
        Collect(c.type);
        EXPECT_EQ(pointManager->GetMultiplier(), before + c.step)
            << beetle::CollectibleTypeName(c.type);
        EXPECT_EQ(multiplier->text, shown) << "the label waits for the icon";
        // Longer than an icon's flight, so the label has caught up before the next case begins.
        StepSeconds(0.6);
        EXPECT_EQ(multiplier->text, "x" + std::to_string(before + c.step));
    }
    EXPECT_EQ(pointManager->GetMultiplier(), 15);
}

TEST_F(PointsTest, ARedAndABlueBeforeTheFirstArrivalShowX8AtOnce) {
    BuildPoints();
    Collect(CollectibleType::DiamondRed, 0);
    const auto first = Icons();
    ASSERT_EQ(first.size(), 1u);
    const engine::Vec3 start = first[0]->transform().localPosition;
    // Icon positions are local to the star. With the star at (300, 700) from the centre, the
    // screen centre lies at (-300, -700) as seen from it.
    EXPECT_NEAR(start.x, -StarAt.x, 1e-3) << "from the screen centre, where the diamond shows";
    EXPECT_NEAR(start.y, -StarAt.y, 1e-3);

    StepSeconds(0.2);
    Collect(CollectibleType::DiamondBlue, 3);
    EXPECT_EQ(pointManager->GetMultiplier(), 8);
    EXPECT_EQ(multiplier->text, "x1");
    // Now 0.55 seconds after the red pick-up and 0.35 after the blue one, so just the first icon
    // has arrived.
    StepSeconds(0.35);
    EXPECT_EQ(Icons().size(), 1u) << "the red one landed, the blue one still flies";
    // The arriving icon shows the multiplier as it stands, not its own share: 1 + 5 + 2 = 8,
    // although the blue icon is still in flight. An x6 here would mean that the step travels with
    // the icon.
    EXPECT_EQ(multiplier->text, "x8");
    EXPECT_GT(multiplier->transform().localScale.x, 1) << "the label pulses";
    StepSeconds(0.6);
    EXPECT_TRUE(Icons().empty());
    EXPECT_EQ(multiplier->text, "x8");
    // By now the second icon has landed too, and the pulse must have brought the label back to its
    // full size exactly.
    EXPECT_FLOAT_EQ(multiplier->transform().localScale.x, 1);
}

TEST_F(PointsTest, CountsKeepTheirEntryOrderFromTheFirstFrame) {
    BuildPoints();
    using Counts = std::vector<std::pair<CollectibleType, int>>;
    // Copies the entries in the map's own iteration order. Comparing vectors checks that order as
    // well as the counts, so the same numbers in another order would fail.
    const auto counts = [this] {
        const auto& map = pointManager->GetMultipliers();
        return Counts(map.begin(), map.end());
    };
    EXPECT_EQ(counts(), (Counts{{CollectibleType::DiamondBlue, 0},
                                {CollectibleType::DiamondGreen, 0},
                                {CollectibleType::DiamondPurple, 0},
                                {CollectibleType::DiamondRed, 0}}));
    EXPECT_EQ(pointManager->GetMultiplier(), 1);

    // The address is kept from before the first pick-up; the check at the end shows that
    // collecting changes this map in place and does not replace it.
    const beetle::DiamondCounts* map = &pointManager->GetMultipliers();
    Collect(CollectibleType::DiamondRed);
    Collect(CollectibleType::DiamondGreen);
    Collect(CollectibleType::DiamondRed);
    EXPECT_EQ(counts(), (Counts{{CollectibleType::DiamondBlue, 0},
                                {CollectibleType::DiamondGreen, 1},
                                {CollectibleType::DiamondPurple, 0},
                                {CollectibleType::DiamondRed, 2}}));
    EXPECT_EQ(&pointManager->GetMultipliers(), map) << "the result screen reads the same map";
    EXPECT_EQ(pointManager->GetDiamondCount(CollectibleType::DiamondRed), 2);
}

TEST_F(PointsTest, AClockNeverReachesTheDiamondCounts) {
    BuildPoints();
    // The clock goes first to the time manager, where it belongs, and then straight to the point
    // counter, which has to turn it away by itself.
    timeManager->ExtraTimeCollected(CollectibleType::ExtraTime5, nullptr, AheadOfCamera, 2);
    Collect(CollectibleType::ExtraTime5);
    StepSeconds(0.6);
    const auto& map = pointManager->GetMultipliers();
    // A count looked up with an insert would leave a fifth entry even at zero, so the size is
    // checked as well as the key.
    EXPECT_EQ(map.size(), 4u);
    EXPECT_FALSE(map.Contains(CollectibleType::ExtraTime5));
    EXPECT_EQ(pointManager->GetMultiplier(), 1);
    EXPECT_EQ(multiplier->text, "x1");
    EXPECT_TRUE(Icons().empty());
}

// GetFlyDirection is static and depends on the way index alone, so no ride is built; the cases
// cover all four ways.
TEST_F(PointsTest, DiamondIconsFromTheLeftWaysBowRight) {
    using Fly = PickUpMover::FlyDirection;
    const std::vector<std::pair<int, Fly>> cases{
        {0, Fly::Right}, {1, Fly::Right}, {2, Fly::Left}, {3, Fly::Left}};
    for (const auto& [way, direction] : cases)
        EXPECT_EQ(PointManager::GetFlyDirection(way), direction) << way;
}

TEST_F(PointsTest, ShownPointsAreHundredthsRoundedDownAndHeldWithinAnInt) {
    struct Case {
        double points;
        int shown;
    };
    // 0.004 is 0.4 hundredths and rounds down to 0. 21474836 gives 2147483600, still 47 below
    // INT_MAX, while 21474836.48 would give 2147483648, one above it, and is held at the limit.
    const std::vector<Case> cases{{0, 0},
                                  {0.004, 0},
                                  {4.5, 450},
                                  {12.5, 1250},
                                  {21474836, 2147483600},
                                  {21474836.48, INT_MAX},  // the first hundredth past an int
                                  {1e12, INT_MAX}};
    for (const Case& c : cases)
        EXPECT_EQ(PointManager::ShownPoints(c.points), c.shown) << c.points;
}

}  // namespace

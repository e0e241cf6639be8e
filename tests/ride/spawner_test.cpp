// The spawner: groups of enemy cars in the ways the player drives most, empty stretches,
// pick-ups at their way's marker, roadside pictures every third request, the finish line,
// the difficulty rows, and the next group when the last car placed is near or gone.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "ride/level_finish_checker.h"
#include "ride/progress_checker.h"
#include "ride_fixture.h"
#include "support/manager_parts.h"

namespace beetle {
// GoogleTest finds this printer by argument-dependent lookup, so it has to stay in WeightedPair's
// own namespace. With it a failed comparison of rows shows readable pairs such as (4, 0.05).
inline void PrintTo(const WeightedPair& p, std::ostream* os) {
    *os << "(" << p.key << ", " << p.weight << ")";
}
}  // namespace beetle

namespace {

using beetle::Collectible;
using beetle::CollectibleType;
using beetle::LevelManager;
using beetle::Moveable;
using beetle::Spawner;
using beetle::WeightedList;
using engine::GameObject;
using engine::Vec3;

using SpriteRef = std::shared_ptr<const engine::Sprite>;

SpriteRef MakeSprite(std::string name) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = std::move(name);
    return sprite;
}

// A ride reduced to what the spawner needs: the level manager, the templates, the markers
// (each way's a unit further ahead, so the last car's depth tells its way) and the progress
// bar. Nothing moves unless a test moves it.
class SpawnerTest : public testing_support::EngineTest {
  protected:
    // Indexed by way, from left to right. A placed car's wayIndex must lead back to the x given
    // here.
    static constexpr std::array<float, 4> WayX{-3.75f, -1.25f, 1.25f, 3.75f};
    // Way n's marker stands at 190 + n, so a last-car distance of 192 can only mean way 2.
    static constexpr float MarkerZ = 190;
    // x and y differ from zero so that a placed line shows whether it kept them; only z is
    // replaced when the line is placed.
    static constexpr Vec3 LineTemplateAt{0.5f, -3, 40};

    // A derived destructor's body runs before the fixture's members and base are destroyed, so the
    // engine's objects are torn down while the whole fixture still exists.
    ~SpawnerTest() override { engine_.reset(); }

    // Replaces the engine, which leaves the component pointers below dangling until Build() sets
    // them again. Anything stored for the new ride, such as stay times, has to be written between
    // the two calls.
    void Reseed(std::uint64_t seed) {
        engine::EngineSetup setup;
        setup.seed = seed;
        Recreate(std::move(setup));
    }

    // Builds the ride and runs one frame. When it returns, the first group and the finish line are
    // already on the road, so tests must count from that state and not from an empty road.
    void Build(bool withCar = false) {
        engine().BeginBuild();
        levelManager = &Make("LevelManager").AddComponent<LevelManager>();
        spawner = &Make("Spawner").AddComponent<Spawner>();
        levelManager->spawner = spawner;
        for (int way = 0; way < 4; ++way) {
            GameObject& marker = Make("Marker" + std::to_string(way));
            marker.transform().localPosition = {WayX[way], -2.6f, MarkerZ + way};
            spawner->carSpawnPoints.emplace_back(marker.transform());
        }
        // The three templates differ in what tests look at: the enemy has its own velocity and a
        // picture, the spacer has neither, and the roadside object has only a picture.
        spawner->car = &Template("Enemy", true, true);
        spawner->invisibleCar = &Template("Spacer", false, false);
        spawner->edgeObject = &Template("Edge", false, true);
        GameObject& line = RoadObject(scene(), "FinishLineTemplate");
        line.transform().localPosition = LineTemplateAt;
        line.AddComponent<Moveable>();
        line.AddComponent<beetle::LevelFinishChecker>();
        spawner->finishLine = &line;
        // The loop relies on the first four CollectibleType values being the diamonds. With the
        // clock below that makes the five kinds the pick-up test expects.
        for (int i = 0; i < 4; ++i) {
            spawner->diamonds[static_cast<std::size_t>(i)] =
                &PickUpTemplate("Diamond", static_cast<CollectibleType>(i));
            spawner->enemyCarSprites.push_back(MakeSprite("car" + std::to_string(i)));
        }
        spawner->extraTimes.emplace_back(PickUpTemplate("Clock", CollectibleType::ExtraTime5));
        // Names carry the terrain and the picture, for example "edge2_1", so a test can tell from
        // the prefix alone which terrain a placed picture belongs to.
        for (int terrain = 0; terrain < 10; ++terrain) {
            beetle::LevelEdgeObjects pictures;
            for (int i = 0; i < 3; ++i)
                pictures.sprites.push_back(
                    MakeSprite("edge" + std::to_string(terrain) + "_" + std::to_string(i)));
            spawner->edgeObjectSprites.push_back(std::move(pictures));
        }
        GameObject& left = Make("LeftEdge");
        left.transform().localPosition = {-9, -2, 200};
        GameObject& right = Make("RightEdge");
        right.transform().localPosition = {9, -2, 200};
        spawner->leftEdgeObjectSpawnPoint = &left.transform();
        spawner->rightEdgeObjectSpawnPoint = &right.transform();

        GameObject& bar = Make("Progress");
        bar.AddComponent<engine::RectTransform>().sizeDelta = {40, 800};
        bar.AddComponent<engine::Slider>();
        progress = &bar.AddComponent<beetle::ProgressChecker>();
        auto& fill = Make("Fill", &bar.transform()).AddComponent<engine::RectTransform>();
        fill.anchorMin = {0, 0};
        fill.anchorMax = {1, 1};
        fill.sizeDelta = {};
        progress->fillRect = &fill;
        progress->beetleRect =
            &Make("Icon", &bar.transform()).AddComponent<engine::RectTransform>();
        spawner->progressChecker = progress;

        // The car stands still, so nothing moves unless a test moves it; with `withCar` it asks
        // for traffic as the ride's car does.
        car = &Make("Beetle").AddComponent<ride_testing::CarProbe>();
        car->drives = withCar;
        car->spawner = spawner;
        car->shadow = &Make("Shadow").transform();
        // What a level change calls beside the spawner.
        testing_support::AuthorScenery(scene(), *levelManager);
        testing_support::AuthorLevelParts(scene(), *levelManager);
        testing_support::AuthorCountdown(scene(),
                                         Make("TimeManager").AddComponent<beetle::TimeManager>());
        testing_support::AuthorRideSound(scene());
        engine().EndBuild();
        Step(1);
    }

    // A road object's template: a body its Moveable drives.
    static GameObject& RoadObject(engine::Scene& s, const char* name) {
        GameObject& go = s.CreateTemplate(name);
        // Without gravity a placed object keeps its marker's height, which the tests compare
        // exactly.
        go.AddComponent<engine::Rigidbody>().useGravity = false;
        return go;
    }
    // The renderer is optional because the spacer takes up a stretch of road without being seen.
    // Code that reads a sprite may do so only on objects built with `drawn`.
    Moveable& Template(const char* name, bool hasVelocity, bool drawn) {
        GameObject& go = RoadObject(scene(), name);
        if (drawn) go.AddComponent<engine::SpriteRenderer>();
        auto& moveable = go.AddComponent<Moveable>();
        moveable.hasVelocity = hasVelocity;
        return moveable;
    }
    // A pick-up is also a Moveable, so ClearRoad() removes it along with the cars.
    Collectible& PickUpTemplate(const char* name, CollectibleType type) {
        GameObject& go = RoadObject(scene(), name);
        go.AddComponent<Moveable>();
        auto& pickUp = go.AddComponent<Collectible>();
        pickUp.type = type;
        return pickUp;
    }

    // Road objects of that name placed so far, in the order they were placed.
    std::vector<Moveable*> Placed(const std::string& name) {
        // Copies keep their template's name, and templates themselves are not found here. The
        // finish line is the exception: its template is "FinishLineTemplate" and the placed copy
        // is "FinishLine".
        std::vector<Moveable*> found;
        for (Moveable* m : engine().FindObjectsOfType<Moveable>())
            if (m->gameObject().name == name) found.push_back(m);
        return found;
    }
    // Listed in placing order like the cars, so back() is the newest pick-up.
    std::vector<Collectible*> PickUps() { return engine().FindObjectsOfType<Collectible>(); }
    static Vec3 At(const engine::Component& c) { return c.transform().position(); }

    // What one request placed: the spacer or the cars' ways in the order placed.
    struct Group {
        // 0 or 1 for one request; when it is 1, `ways` is empty.
        int spacers = 0;
        std::vector<int> ways;
        int pickUps = 0;
    };
    // Asks the spawner directly, whatever the last car's distance, and finds what was added by
    // comparing counts before and after. With 5 enemies before and 7 after, the new cars are at
    // indices 5 and 6.
    Group Request() {
        // Long runs clear the road now and then, so that counting stays quick.
        if (PickUps().size() + Placed("Enemy").size() > 100) ClearRoad();
        // These counts must come after the clearing above. Taken earlier they could be larger than
        // the later ones, and the unsigned subtractions below would wrap.
        const std::size_t cars = Placed("Enemy").size();
        const std::size_t spacers = Placed("Spacer").size();
        const std::size_t pickUps = PickUps().size();
        spawner->LastEnemyCarIsCloseEnough();
        Group g;
        const std::vector<Moveable*> now = Placed("Enemy");
        for (std::size_t i = cars; i < now.size(); ++i)
            g.ways.push_back(now[i]->wayIndex);
        g.spacers = static_cast<int>(Placed("Spacer").size() - spacers);
        g.pickUps = static_cast<int>(PickUps().size() - pickUps);
        return g;
    }
    // Removes cars, spacers, pick-ups and roadside pictures but keeps the finish line, which the
    // progress bar follows. Destroyed objects leave only at the end of a frame, hence the step;
    // without it the next count would still include them.
    void ClearRoad() {
        for (Moveable* m : engine().FindObjectsOfType<Moveable>())
            if (m->gameObject().name != "FinishLine") engine::Destroy(m->gameObject());
        Step(1);
    }
    // Goes up one finished level at a time, so the spawner hears of each change as in a real ride.
    // It cannot go back: a level at or below the current one does nothing. Needs Build() first.
    void ToLevel(int level) {
        while (levelManager->GetCurrentLevel() < level)
            levelManager->LevelFinished();
    }
    // Writes the keys "0_stayTime" to "3_stayTime". Call it before Build(), because the first
    // group is already chosen there.
    static void SetStayTimes(std::array<float, 4> times) {
        for (int way = 0; way < 4; ++way)
            engine::Prefs::SetFloat(std::to_string(way) + "_stayTime",
                                    times[static_cast<std::size_t>(way)]);
    }

    // These point into the current engine's scene, which owns the components. They are valid only
    // from Build() until the next Reseed() or Recreate().
    LevelManager* levelManager = nullptr;
    Spawner* spawner = nullptr;
    beetle::ProgressChecker* progress = nullptr;
    ride_testing::CarProbe* car = nullptr;
};

// Each pair is a group size and its chance, listed by rising chance. Order counts in the
// comparison, and on a tie the larger group comes first, as 3 before 2 in Row1 and 4 before 1 in
// Row4. The average group here is 4*0.05 + 3*0.2 + 2*0.3 + 1*0.45 = 1.85 cars.
const WeightedList Row0{{4, 0.05f}, {3, 0.2f}, {2, 0.3f}, {1, 0.45f}};
const WeightedList Row1{{4, 0.1f}, {3, 0.25f}, {2, 0.25f}, {1, 0.4f}};
const WeightedList Row2{{4, 0.15f}, {2, 0.2f}, {3, 0.3f}, {1, 0.35f}};
const WeightedList Row3{{2, 0.15f}, {4, 0.2f}, {1, 0.3f}, {3, 0.35f}};
const WeightedList Row4{{2, 0.15f}, {4, 0.25f}, {1, 0.25f}, {3, 0.35f}};
const WeightedList Row5{{2, 0.15f}, {1, 0.2f}, {4, 0.3f}, {3, 0.35f}};
const WeightedList Row6{{1, 0.15f}, {2, 0.2f}, {3, 0.3f}, {4, 0.35f}};
const WeightedList Row7{{1, 0.1f}, {2, 0.15f}, {3, 0.35f}, {4, 0.4f}};
// The last row, kept for every level from 24 up. The average group is now 0.05 + 2*0.15 + 3*0.35 +
// 4*0.45 = 3.2 cars.
const WeightedList Row8{{1, 0.05f}, {2, 0.15f}, {3, 0.35f}, {4, 0.45f}};

TEST(SpawnerDifficulty, EveryThreeLevelsTheMixHardensUpToItsLastRow) {
    struct Case {
        int level;
        WeightedList groupSizes;
        float emptyStretch;
    };
    // The levels sit on both sides of the changes, such as 2 and 3 or 23 and 24. The chance of an
    // empty stretch stops falling at level 12, while the group sizes go on hardening until level
    // 24.
    for (const Case& c :
         {Case{1, Row0, 0.3f}, Case{2, Row0, 0.3f}, Case{3, Row1, 0.25f}, Case{5, Row1, 0.25f},
          Case{6, Row2, 0.2f}, Case{8, Row2, 0.2f}, Case{9, Row3, 0.15f}, Case{11, Row3, 0.15f},
          Case{12, Row4, 0.1f}, Case{14, Row4, 0.1f}, Case{15, Row5, 0.1f}, Case{18, Row6, 0.1f},
          Case{21, Row7, 0.1f}, Case{23, Row7, 0.1f}, Case{24, Row8, 0.1f}, Case{27, Row8, 0.1f},
          Case{1000, Row8, 0.1f}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level);
        EXPECT_EQ(Spawner::GetWayFrequencyForLevel(c.level), c.groupSizes);
        EXPECT_EQ(Spawner::GetPassCarGroupPossibilityForLevel(c.level), c.emptyStretch);
    }
}

TEST(SpawnerDifficulty, RowIsTheLevelOverThreeHeldWithinTheList) {
    struct Case {
        int level;
        std::size_t rows;
        std::size_t row;
    };
    // Whole division picks the row: 11 / 3 = 3, and 12 / 3 = 4. Level 27 would give row 9 of 9 and
    // is held at 8, and level -4 is held at 0. An empty list also gives 0, which is no valid
    // index, so callers need at least one row.
    for (const Case& c : {Case{1, 9, 0}, Case{2, 9, 0}, Case{3, 9, 1}, Case{26, 9, 8},
                          Case{27, 9, 8}, Case{11, 5, 3}, Case{12, 5, 4}, Case{26, 5, 4},
                          Case{0, 9, 0}, Case{-4, 9, 0}, Case{7, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " of " << c.rows);
        EXPECT_EQ(Spawner::DifficultyRow(c.level, c.rows), c.row);
    }
}

TEST(SpawnerDifficulty, EachRowOfGroupSizesSumsToOne) {
    for (std::size_t row = 0; row < Spawner::FourCarPossibilities.size(); ++row) {
        SCOPED_TRACE(row);
        // The chances are floats, so their sum may miss 1 by a rounding error.
        EXPECT_NEAR(Spawner::FourCarPossibilities[row] + Spawner::ThreeCarPossibilities[row] +
                        Spawner::TwoCarPossibilities[row] + Spawner::OneCarPossibilities[row],
                    1.0f, 1e-6f);
    }
}

TEST_F(SpawnerTest, LevelChangesBringTheNewLevelsMix) {
    Build();
    EXPECT_EQ(spawner->wayFrequency(), Row0);
    // Two finished levels lead from 1 to 3, and 3 / 3 picks row 1. The static getter below must
    // find the same level without being given it.
    ToLevel(3);
    EXPECT_EQ(spawner->wayFrequency(), Row1);
    EXPECT_EQ(Spawner::GetPassCarGroupPossibilityForCurrentLevel(), 0.25f);
}

TEST_F(SpawnerTest, FirstGroupIsNeverAnEmptyStretch) {
    int laterEmptyStretches = 0;
    // One seed could give a group of cars by luck. At level 1 an empty stretch has a chance of
    // 0.3, so about 9 of 30 first groups would be empty if the first request were treated like the
    // others.
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE(seed);
        Reseed(seed);
        Build();
        EXPECT_TRUE(Placed("Spacer").empty());
        EXPECT_FALSE(Placed("Enemy").empty());
        // The furthest marker is way 3's at 193, so a distance below 194 shows that a car was
        // recorded and the value for no car is gone.
        EXPECT_LT(spawner->GetLastSpawnedCarDistance(), MarkerZ + 4);
        laterEmptyStretches += Request().spacers;
    }
    // The same draws at a later request do leave stretches empty.
    EXPECT_GT(laterEmptyStretches, 0);
}

TEST_F(SpawnerTest, ReportsNoCarFarAwayUntilTheFirstIsPlaced) {
    // No frame runs after the component is added, so this spawner has placed nothing yet.
    Spawner& idle = Make("Idle").AddComponent<Spawner>();
    EXPECT_EQ(idle.GetLastSpawnedCarDistance(), Spawner::NoCarDistance);
}

// A group takes the most driven way first. Equal stay times are settled by the higher way number,
// so a fresh installation gives 3, 2, 1, 0, and 40 seconds on way 0 moves only that way to the
// front.
TEST_F(SpawnerTest, GroupsTakeTheLeastDrivenWaysLastOneWayEach) {
    struct Case {
        const char* name;
        std::array<float, 4> stayTimes;
        std::vector<int> wayOrder;  // a group of n takes the first n, in this order
    };
    for (const Case& c : {Case{"FreshInstallation", {0, 0, 0, 0}, {3, 2, 1, 0}},
                          Case{"OnlyTheLeftWayDriven", {40, 0, 0, 0}, {0, 3, 2, 1}}}) {
        SCOPED_TRACE(c.name);
        Reseed(7);
        // Has to stand between the two calls: Reseed() brings a new engine, and Build() already
        // places a group from these times.
        SetStayTimes(c.stayTimes);
        Build();
        std::set<std::size_t> sizes;
        for (int request = 0; request < 300; ++request) {
            const Group g = Request();
            if (g.spacers > 0) continue;
            ASSERT_FALSE(g.ways.empty());
            ASSERT_LE(g.ways.size(), 4u);
            sizes.insert(g.ways.size());
            // A group of two with way 0 driven most must be {0, 3}, and the distance checked below
            // is then 190 + 3 = 193.
            EXPECT_EQ(g.ways,
                      std::vector<int>(c.wayOrder.begin(),
                                       c.wayOrder.begin() + static_cast<long>(g.ways.size())));
            // The car of the way drawn last decides when the next group comes.
            EXPECT_EQ(spawner->GetLastSpawnedCarDistance(), MarkerZ + g.ways.back());
        }
        // The rarest size, four cars, has a chance of 0.7 * 0.05 at level 1, about 10 groups in
        // 300 requests. A much shorter run could miss it.
        EXPECT_EQ(sizes, (std::set<std::size_t>{1, 2, 3, 4}));
    }
}

TEST_F(SpawnerTest, EnemyCarsStandAtTheirWaysMarkerWithACarLook) {
    Build();
    for (int request = 0; request < 20; ++request)
        Request();
    std::set<std::string> looks;
    for (Moveable* enemy : Placed("Enemy")) {
        const int way = enemy->wayIndex;
        // Exact comparison works because the ride's car stands still and gravity is off, so cars
        // of earlier requests are still where they were placed.
        EXPECT_EQ(At(*enemy), (Vec3{WayX[way], -2.6f, MarkerZ + way}));
        const auto* sprite = enemy->GetComponent<engine::SpriteRenderer>()->sprite.get();
        ASSERT_NE(sprite, nullptr);
        looks.insert(sprite->name);
    }
    // Two different pictures are enough to show that the look is drawn for each car and not fixed.
    EXPECT_GT(looks.size(), 1u);
    for (const std::string& look : looks)
        EXPECT_TRUE(look.starts_with("car"));
}

TEST_F(SpawnerTest, EmptyStretchesComeAsOftenAsTheLevelSays) {
    for (const int level : {1, 12}) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        Reseed(11);
        Build();
        ToLevel(level);
        // Level 1 should give about 180 empty stretches in 600 requests and level 12 about 60. The
        // tolerance of 0.06 allows 36 either way, more than three standard deviations at level 1.
        const int requests = 600;
        int empty = 0;
        for (int request = 0; request < requests; ++request) {
            const Group g = Request();
            // A spacer alone or cars alone.
            ASSERT_EQ(g.spacers > 0, g.ways.empty());
            ASSERT_LE(g.spacers, 1);
            if (g.spacers == 0) continue;
            ++empty;
            EXPECT_EQ(spawner->GetLastSpawnedCarDistance(), MarkerZ);  // at way 0's marker
        }
        const float expected = Spawner::GetPassCarGroupPossibilityForLevel(level);
        EXPECT_NEAR(static_cast<float>(empty) / requests, expected, 0.06f);
    }
}

TEST_F(SpawnerTest, PickUpsComeWithSomeGroupsAtTheMarkerOfTheirOwnWay) {
    Reseed(3);
    Build();
    const int requests = 600;
    int withPickUp = 0;
    std::set<CollectibleType> kinds;
    int clocks = 0;
    for (int request = 0; request < requests; ++request) {
        const Group g = Request();
        ASSERT_LE(g.pickUps, 1);
        if (g.pickUps == 0) continue;
        ++withPickUp;
        // Request() clears the road only before it places anything, so the newest pick-up is still
        // there and is the last in the list.
        const Collectible& pickUp = *PickUps().back();
        const int way = pickUp.GetWayIndex();
        ASSERT_GE(way, 0);
        ASSERT_LT(way, 4);
        // x and z come from the marker of the pick-up's own way, but the height is -1.5 and not
        // the marker's -2.6.
        EXPECT_EQ(At(pickUp), (Vec3{WayX[way], -1.5f, MarkerZ + way}));
        kinds.insert(pickUp.type);
        clocks += pickUp.type == CollectibleType::ExtraTime5 ? 1 : 0;
    }
    // Four diamonds and one clock.
    EXPECT_EQ(kinds.size(), 5u);
    // About 240 of 600 requests bring a pick-up, and about 96 of those are clocks. The share of
    // clocks gets the wider tolerance because it rests on the smaller sample.
    EXPECT_NEAR(static_cast<float>(withPickUp) / requests, 0.4f, 0.06f);
    EXPECT_NEAR(static_cast<float>(clocks) / static_cast<float>(withPickUp), 0.4f, 0.08f);
}

TEST_F(SpawnerTest, EveryThirdRequestPlacesRoadsidePicturesUnlessLateOnTheThirdSky) {
    struct Case {
        int level;
        float progress;
        bool placed;
    };
    // On levels 3 and 6 the pictures stop once progress is past 0.4. Exactly 0.4 still places them
    // and 0.41 does not, while levels 1 and 4 place them even at 0.9.
    for (const Case& c :
         {Case{1, 0, true}, Case{1, 0.9f, true}, Case{3, 0.4f, true}, Case{3, 0.41f, false},
          Case{3, 1, false}, Case{4, 0.9f, true}, Case{6, 0.5f, false}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " at " << c.progress);
        Recreate({});
        Build();
        ToLevel(c.level);
        // Set by hand, and kept only while no frame runs, since a frame makes the bar follow the
        // finish line again. Nine requests place too few cars and pick-ups for Request() to clear
        // the road, which would run one.
        progress->SetProgress(c.progress);
        for (int request = 1; request <= 9; ++request) {
            Request();
            // Whole division: nothing after request 2, one pair after request 3, three pairs after
            // request 9. Groups placed during Build() do not count towards the three.
            const std::size_t expected = c.placed ? 2u * static_cast<std::size_t>(request / 3) : 0;
            ASSERT_EQ(Placed("Edge").size(), expected) << "after request " << request;
        }
        if (!c.placed) continue;
        const std::vector<Moveable*> edges = Placed("Edge");
        const int terrain = levelManager->GetTerrainNumber();
        // Pictures are placed in pairs, left before right, so even indices are the left side. Both
        // sides share one picture and the left one is mirrored.
        for (std::size_t i = 0; i < edges.size(); i += 2) {
            const auto* left = edges[i]->GetComponent<engine::SpriteRenderer>();
            const auto* right = edges[i + 1]->GetComponent<engine::SpriteRenderer>();
            EXPECT_EQ(At(*edges[i]), (Vec3{-9, -2, 200}));
            EXPECT_EQ(At(*edges[i + 1]), (Vec3{9, -2, 200}));
            ASSERT_NE(left->sprite, nullptr);
            EXPECT_EQ(left->sprite, right->sprite);
            EXPECT_TRUE(left->sprite->name.starts_with("edge" + std::to_string(terrain) + "_"));
            EXPECT_TRUE(left->flipX);
            EXPECT_FALSE(right->flipX);
        }
    }
}

TEST_F(SpawnerTest, FinishLineIsPlacedALevelAheadAndShownOnTheBar) {
    Build();
    const std::vector<Moveable*> lines = Placed("FinishLine");
    ASSERT_EQ(lines.size(), 1u);
    // Only z is set by the spawner: 650 for level 1. x and y stay as the template has them.
    EXPECT_EQ(At(*lines[0]), (Vec3{LineTemplateAt.x, LineTemplateAt.y, 650}));
    EXPECT_NE(scene().Find("FinishLineTemplate"), nullptr);
    EXPECT_EQ(progress->GetProgress(), 0);
    // Half of 650 is left, so the bar must show 0.5. It reads the line's position during a frame,
    // so the step has to come before the check.
    lines[0]->transform().SetPosition({0, 0, 325});
    Step(1);
    EXPECT_FLOAT_EQ(progress->GetProgress(), 0.5f);
    // The bar follows the line placed last.
    spawner->SpawnFinishLineForLevel(2, 650);
    Step(1);
    EXPECT_EQ(Placed("FinishLine").size(), 2u);
    // The first line is still at 325 and would give 0.5. Zero shows that the bar now measures from
    // the new line, a full 650 away.
    EXPECT_EQ(progress->GetProgress(), 0);
}

TEST_F(SpawnerTest, CarAsksForTheNextGroupOnceTheLastCarIsNear) {
    Build(true);
    const std::size_t first = Placed("Enemy").size();
    Step(3);
    EXPECT_EQ(Placed("Enemy").size(), first);  // still far
    // All the cars are moved, since any of them may be the one the spawner measures from.
    for (Moveable* m : Placed("Enemy"))
        m->transform().SetPosition({At(*m).x, At(*m).y, 100});
    Step(1);
    const std::size_t cars = Placed("Enemy").size() - first;
    const std::size_t spacers = Placed("Spacer").size();
    // One request: one spacer or one group, and the next is far again.
    EXPECT_TRUE((spacers == 1 && cars == 0) || (spacers == 0 && cars >= 1 && cars <= 4));
    EXPECT_GE(spawner->GetLastSpawnedCarDistance(), MarkerZ);
    // The new group stands at the markers again, so further frames must not bring another. A
    // request repeated on each frame would show here.
    Step(3);
    EXPECT_EQ(Placed("Enemy").size() - first, cars);
}

TEST_F(SpawnerTest, LastCarTakenOffTheRoadCountsAsNearSoTheNextGroupComes) {
    Build(true);
    for (Moveable* m : Placed("Enemy"))
        engine::Destroy(m->gameObject());
    Step(1);  // gone at the end of this frame
    ASSERT_TRUE(Placed("Enemy").empty());
    // A removed car must not leave its old distance or the far no-car value behind. Either would
    // keep the car from asking, and no traffic would come again.
    EXPECT_LT(spawner->GetLastSpawnedCarDistance(), beetle::BeetleController::NextGroupDistance);
    Step(1);  // the car asks
    EXPECT_GT(Placed("Enemy").size() + Placed("Spacer").size(), 0u);
    EXPECT_GE(spawner->GetLastSpawnedCarDistance(), MarkerZ);
}

}  // namespace

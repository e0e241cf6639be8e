/*
 * Places traffic, pick-ups, roadside pictures and finish lines, with traffic odds that follow the
 * level number. Start places the first group; after that each LastEnemyCarIsCloseEnough call
 * places one more group or an empty stretch, and some calls add a roadside pair. The last car or
 * spacer placed is remembered, and GetLastSpawnedCarDistance reports where it is, so a caller can
 * tell when to ask again. The group-size weights are cached between calls, while the chance of an
 * empty stretch is read from the level whenever it is needed.
 */
#include "ride/spawner.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "ride/advanced_random.h"
#include "ride/background_manager.h"
#include "ride/beetle_controller.h"
#include "ride/game_statistics.h"
#include "ride/level_manager.h"
#include "ride/progress_checker.h"

namespace beetle {

namespace {

// The difficulty tables can be read with no ride running; they give the first level's then.
int CurrentLevel() {
    return LevelManager::Instance() ? LevelManager::Instance()->GetCurrentLevel() : 1;
}

int DrawIndex(std::size_t count) {
    return engine::Random::Range(0, static_cast<int>(count));
}

}  // namespace

void Spawner::Validate(engine::AuthoringCheck& check) const {
    check.RequireEach(carSpawnPoints, "carSpawnPoints");
    // Ways and terrain numbers later index these lists without a bounds check, so a wrong count
    // has to show up here.
    check.Expect(carSpawnPoints.size() == GameStatistics::WayCount, "carSpawnPoints",
                 "needs one marker per way");
    check.Require(car, "car");
    check.Require(invisibleCar, "invisibleCar");
    check.Require(finishLine, "finishLine");
    check.Require(progressChecker, "progressChecker");
    check.RequireEach(enemyCarSprites, "enemyCarSprites");
    check.Expect(edgeObjectSprites.size() == BackgroundManager::TerrainCount, "edgeObjectSprites",
                 "needs one set per terrain");
    for (const LevelEdgeObjects& set : edgeObjectSprites)
        check.RequireEach(set.sprites, "edgeObjectSprites.sprites");
    check.Require(leftEdgeObjectSpawnPoint, "leftEdgeObjectSpawnPoint");
    check.Require(rightEdgeObjectSpawnPoint, "rightEdgeObjectSpawnPoint");
    check.Require(edgeObject, "edgeObject");
    check.RequireEach(diamonds, "diamonds");
    check.RequireEach(extraTimes, "extraTimes");
    check.RequireInstance(LevelManager::Instance() != nullptr, "LevelManager");
    check.RequireInstance(BeetleController::Instance() != nullptr, "BeetleController");
}

void Spawner::Start() {
    BeetleController::Instance()->SetSpawnerIsReady();
    // The list is already filled if UpdateWayFrequency ran before Start; the first group then
    // draws from that one, and later groups from the list read again below.
    if (_wayFrequency.empty()) _wayFrequency = GetWayFrequencyForCurrentLevel();
    DecideToSpawnCarGroup(true);
    _wayFrequency = GetWayFrequencyForCurrentLevel();
}

float Spawner::GetLastSpawnedCarDistance() const {
    if (!_firstCarInitialized) return NoCarDistance;
    // A car that drifted ahead after a crash may have met the front destroyer already.
    if (!_lastSpawnedCar) return GoneCarDistance;
    return _lastSpawnedCar->transform().position().z;
}

// Empty stretches count as groups here but the first group from Start does not, so roadside pairs
// are due on the third, sixth and ninth call.
void Spawner::LastEnemyCarIsCloseEnough() {
    ++_passedGroupCount;
    DecideToSpawnCarGroup(false);
    if (_passedGroupCount % EdgeObjectGroupInterval == 0) DecideToSpawnEdgeObject();
}

// Has to follow a change of level: without it group sizes go on using the old weights while the
// chance of an empty stretch already uses the new level's.
void Spawner::UpdateWayFrequency() {
    _wayFrequency = GetWayFrequencyForCurrentLevel();
}

// Integer division makes the steps: level 2 gives row 0, level 3 row 1, and level 30 gives 10,
// which nine rows hold at 8. Negative levels are turned away first, because -3 / 3 cast to an
// unsigned type would become huge and pick the last row.
std::size_t Spawner::DifficultyRow(int level, std::size_t rows) {
    if (rows == 0 || level < 0) return 0;
    const auto row = static_cast<std::size_t>(level / HardenDifficultyPerLevel);
    return std::min(row, rows - 1);
}

// One row number serves all four tables, so they must keep the same length. At level 12 the row is
// 4 and the order is 2, 4, 1, 3 cars with weights 0.15, 0.25, 0.25, 0.35; the tie keeps four cars
// before one.
WeightedList Spawner::GetWayFrequencyForLevel(int level) {
    const std::size_t row = DifficultyRow(level, FourCarPossibilities.size());
    return SortedByWeight({{4, FourCarPossibilities[row]},
                           {3, ThreeCarPossibilities[row]},
                           {2, TwoCarPossibilities[row]},
                           {1, OneCarPossibilities[row]}});
}

float Spawner::GetPassCarGroupPossibilityForLevel(int level) {
    return PassTheCarGroupPossibilities[DifficultyRow(level, PassTheCarGroupPossibilities.size())];
}

WeightedList Spawner::GetWayFrequencyForCurrentLevel() {
    return GetWayFrequencyForLevel(CurrentLevel());
}

float Spawner::GetPassCarGroupPossibilityForCurrentLevel() {
    return GetPassCarGroupPossibilityForLevel(CurrentLevel());
}

void Spawner::DecideToSpawnCarGroup(bool isFirst) {
    // The first group skips this test and its draw, so Start never places an empty stretch. At
    // level 1 the chance is 0.3, from level 12 on 0.1.
    if (!isFirst && engine::Random::Value() <= GetPassCarGroupPossibilityForCurrentLevel()) {
        SpawnSpacer();
        DecideToSpawnCollectible();
        return;
    }
    const int count = AdvancedRandom::RandomNumberWithFrequency(_wayFrequency);
    WeightedList candidates = GameStatistics::GetFavoriteWayFrequency();
    std::vector<int> ways;
    for (int i = 0; i < count && !candidates.empty(); ++i) {
        const WeightedPair way = AdvancedRandom::RandomNumberWithFrequency2(candidates);
        ways.push_back(way.key);
        // No way twice: the chosen one leaves the candidates.
        candidates.erase(std::find(candidates.begin(), candidates.end(), way));
    }
    // Drawn after the ways and before the cars' pictures; moving it would give the same generator
    // state a different road.
    DecideToSpawnCollectible();
    for (const int way : ways)
        SpawnCar(way);
}

void Spawner::SpawnSpacer() {
    engine::GameObject& spacer = engine::Instantiate(
        invisibleCar->gameObject(), SpawnPoint(0).position(), engine::Quat::Identity());
    // The spacer stands in as the last car, so the next group is measured from it.
    _lastSpawnedCar = spacer.GetComponent<Moveable>();
    _firstCarInitialized = true;
}

void Spawner::SpawnCar(int way) {
    engine::GameObject& clone = engine::Instantiate(car->gameObject(), SpawnPoint(way).position(),
                                                    engine::Quat::Identity());
    Moveable* enemy = clone.GetComponent<Moveable>();
    // Each car of a group overwrites this, so the distance is taken from the last way drawn.
    _lastSpawnedCar = enemy;
    enemy->wayIndex = way;
    const int look = DrawIndex(enemyCarSprites.size());
    enemy->SetEnemyCarSprite(enemyCarSprites[static_cast<std::size_t>(look)]);
    _firstCarInitialized = true;
}

void Spawner::DecideToSpawnCollectible() {
    // With even draws from 0 to 1, 0.4 of the calls get past this line: 0.16 in all place a clock,
    // and 0.24 go on to draw a diamond colour.
    if (engine::Random::Value() > CollectiblePossibility) return;
    const int way = engine::Random::Range(0, GameStatistics::WayCount);
    engine::Ref<Collectible> pickUp;
    if (engine::Random::Value() < ExtraTimePossibility) {
        pickUp = extraTimes.front();
    } else {
        const int colour = AdvancedRandom::RandomNumberWithFrequency(DiamondFrequency);
        if (colour >= 0 && colour < static_cast<int>(diamonds.size()))
            pickUp = diamonds[static_cast<std::size_t>(colour)];
    }
    // A colour the frequency table does not hold places nothing.
    if (!pickUp) return;
    const engine::Vec3 marker = SpawnPoint(way).position();
    engine::GameObject& clone = engine::Instantiate(
        pickUp->gameObject(), {marker.x, CollectibleY, marker.z}, engine::Quat::Identity());
    clone.GetComponent<Collectible>()->SetWayIndex(way);
}

void Spawner::DecideToSpawnEdgeObject() {
    const LevelManager& levels = *LevelManager::Instance();
    if (progressChecker->GetProgress() > BareRoadsideProgress &&
        levels.GetSkyNumber() == BareRoadsideSky)
        return;
    const auto& sprites =
        edgeObjectSprites[static_cast<std::size_t>(levels.GetTerrainNumber())].sprites;
    const auto& sprite = sprites[static_cast<std::size_t>(DrawIndex(sprites.size()))];
    engine::GameObject& left = engine::Instantiate(
        edgeObject->gameObject(), leftEdgeObjectSpawnPoint->position(), engine::Quat::Identity());
    engine::GameObject& right = engine::Instantiate(
        edgeObject->gameObject(), rightEdgeObjectSpawnPoint->position(), engine::Quat::Identity());
    Moveable* leftObject = left.GetComponent<Moveable>();
    Moveable* rightObject = right.GetComponent<Moveable>();
    leftObject->SetSprite(sprite);
    rightObject->SetSprite(sprite);
    // One picture for both sides, mirrored on the left so that both face the road.
    leftObject->FlipSpriteHorizontally();
}

void Spawner::SpawnFinishLineForLevel(int, float distance) {
    engine::GameObject& line = engine::Instantiate(*finishLine);
    // Only z is replaced; x and y stay as authored in the finish line object.
    const engine::Vec3 at = line.transform().position();
    line.transform().SetPosition({at.x, at.y, distance});
    // Road objects know the finish line by this name.
    line.name = "FinishLine";
    progressChecker->SetFinishLine(line);
}

// Ways come from the statistics' four, and the scene authors one marker for each.
engine::Transform& Spawner::SpawnPoint(int way) const {
    return *carSpawnPoints[static_cast<std::size_t>(way)];
}

}  // namespace beetle

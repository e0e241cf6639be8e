#include "ride/spawner.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "ride/advanced_random.h"
#include "ride/beetle_controller.h"
#include "ride/game_statistics.h"
#include "ride/level_manager.h"
#include "ride/progress_checker.h"

namespace beetle {

namespace {

int CurrentLevel() {
    return LevelManager::Instance() ? LevelManager::Instance()->GetCurrentLevel() : 1;
}

int DrawIndex(std::size_t count) {
    return engine::Random::Range(0, static_cast<int>(count));
}

}  // namespace

void Spawner::Start() {
    if (BeetleController::Instance()) BeetleController::Instance()->SetSpawnerIsReady();
    // A ride without a level manager still gets the first level's mix.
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

void Spawner::LastEnemyCarIsCloseEnough() {
    ++_passedGroupCount;
    DecideToSpawnCarGroup(false);
    if (_passedGroupCount % EdgeObjectGroupInterval == 0) DecideToSpawnEdgeObject();
}

void Spawner::UpdateWayFrequency() {
    _wayFrequency = GetWayFrequencyForCurrentLevel();
}

std::size_t Spawner::DifficultyRow(int level, std::size_t rows) {
    if (rows == 0 || level < 0) return 0;
    const auto row = static_cast<std::size_t>(level / HardenDifficultyPerLevel);
    return std::min(row, rows - 1);
}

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
    DecideToSpawnCollectible();
    for (const int way : ways)
        SpawnCar(way);
}

void Spawner::SpawnSpacer() {
    engine::Transform* at = SpawnPoint(0);
    if (!invisibleCar || !at) return;
    engine::GameObject& spacer =
        engine::Instantiate(invisibleCar->gameObject(), at->position(), engine::Quat::Identity());
    _lastSpawnedCar = spacer.GetComponent<Moveable>();
    _firstCarInitialized = true;
}

void Spawner::SpawnCar(int way) {
    engine::Transform* at = SpawnPoint(way);
    if (!car || !at) return;
    engine::GameObject& clone =
        engine::Instantiate(car->gameObject(), at->position(), engine::Quat::Identity());
    Moveable* enemy = clone.GetComponent<Moveable>();
    _lastSpawnedCar = enemy;
    enemy->wayIndex = way;
    if (!enemyCarSprites.empty()) {
        const int look = DrawIndex(enemyCarSprites.size());
        enemy->SetEnemyCarSprite(enemyCarSprites[static_cast<std::size_t>(look)]);
    }
    _firstCarInitialized = true;
}

void Spawner::DecideToSpawnCollectible() {
    if (engine::Random::Value() > CollectiblePossibility) return;
    const int way = engine::Random::Range(0, GameStatistics::WayCount);
    engine::Ref<Collectible> pickUp;
    if (engine::Random::Value() < ExtraTimePossibility) {
        if (!extraTimes.empty()) pickUp = extraTimes.front();
    } else {
        const int colour = AdvancedRandom::RandomNumberWithFrequency(DiamondFrequency);
        if (colour >= 0 && colour < static_cast<int>(diamonds.size()))
            pickUp = diamonds[static_cast<std::size_t>(colour)];
    }
    engine::Transform* at = SpawnPoint(way);
    if (!pickUp || !at) return;
    const engine::Vec3 marker = at->position();
    engine::GameObject& clone = engine::Instantiate(
        pickUp->gameObject(), {marker.x, CollectibleY, marker.z}, engine::Quat::Identity());
    clone.GetComponent<Collectible>()->SetWayIndex(way);
}

void Spawner::DecideToSpawnEdgeObject() {
    const int sky = LevelManager::Instance() ? LevelManager::Instance()->GetSkyNumber() : 0;
    const float progress = progressChecker ? progressChecker->GetProgress() : 0;
    if (progress > BareRoadsideProgress && sky == BareRoadsideSky) return;
    const int terrain = LevelManager::Instance() ? LevelManager::Instance()->GetTerrainNumber() : 0;
    if (terrain < 0 || terrain >= static_cast<int>(edgeObjectSprites.size())) return;
    const auto& sprites = edgeObjectSprites[static_cast<std::size_t>(terrain)].sprites;
    if (sprites.empty() || !edgeObject || !leftEdgeObjectSpawnPoint || !rightEdgeObjectSpawnPoint)
        return;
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
    if (!finishLine) return;
    engine::GameObject& line = engine::Instantiate(*finishLine);
    const engine::Vec3 at = line.transform().position();
    line.transform().SetPosition({at.x, at.y, distance});
    // Road objects know the finish line by this name.
    line.name = "FinishLine";
    if (progressChecker) progressChecker->SetFinishLine(line);
}

engine::Transform* Spawner::SpawnPoint(int way) const {
    if (way < 0 || way >= static_cast<int>(carSpawnPoints.size())) return nullptr;
    return carSpawnPoints[static_cast<std::size_t>(way)].get();
}

}  // namespace beetle

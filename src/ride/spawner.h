// Fills the road ahead: enemy car groups biased to the ways driven most, empty stretches, pick-ups,
// roadside pictures and each level's finish line, harder every three levels.
// It runs on no clock (the car and the level manager ask) and moves nothing it places.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/authoring_check.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/render/sprite.h"
#include "ride/collectible.h"
#include "ride/level_edge_objects.h"
#include "ride/moveable.h"
#include "ride/weighted_list.h"

namespace beetle {

class ProgressChecker;

class Spawner : public engine::Component {
  public:
    // After the level manager, whose Start sets up the level this one spawns for.
    static constexpr int ExecutionOrder = -10;
    // The distance reported while no enemy car has been placed: far enough to ask for more.
    static constexpr float NoCarDistance = 10000;
    // Reported once the last car placed has been taken off the road: near enough that the
    // next group comes (the car asks below 135).
    static constexpr float GoneCarDistance = 0;

    static constexpr std::array<float, 9> FourCarPossibilities{0.05f, 0.1f,  0.15f, 0.2f, 0.25f,
                                                               0.3f,  0.35f, 0.4f,  0.45f};
    static constexpr std::array<float, 9> ThreeCarPossibilities{0.2f,  0.25f, 0.3f,  0.35f, 0.35f,
                                                                0.35f, 0.3f,  0.35f, 0.35f};
    static constexpr std::array<float, 9> TwoCarPossibilities{0.3f,  0.25f, 0.2f,  0.15f, 0.15f,
                                                              0.15f, 0.2f,  0.15f, 0.15f};
    static constexpr std::array<float, 9> OneCarPossibilities{0.45f, 0.4f,  0.35f, 0.3f, 0.25f,
                                                              0.2f,  0.15f, 0.1f,  0.05f};
    static constexpr std::array<float, 5> PassTheCarGroupPossibilities{0.3f, 0.25f, 0.2f, 0.15f,
                                                                       0.1f};
    static constexpr float CollectiblePossibility = 0.4f;
    // Of the pick-ups, this share are clocks; the rest are diamonds.
    static constexpr float ExtraTimePossibility = 0.4f;
    static constexpr float CollectibleY = -1.5f;
    static constexpr int HardenDifficultyPerLevel = 3;
    static constexpr int EdgeObjectGroupInterval = 3;
    // On the third sky the roadside stays bare after this share of the level.
    static constexpr float BareRoadsideProgress = 0.4f;
    static constexpr int BareRoadsideSky = 2;
    static constexpr std::array<WeightedPair, 4> DiamondFrequency{
        {{0, 0.15f}, {1, 0.2f}, {2, 0.3f}, {3, 0.35f}}};

    // Set in the scene.
    std::vector<engine::Ref<engine::Transform>> carSpawnPoints;  // one per way
    engine::Ref<Moveable> car;
    engine::Ref<Moveable> invisibleCar;
    engine::Ref<engine::GameObject> finishLine;
    engine::Ref<ProgressChecker> progressChecker;
    std::vector<std::shared_ptr<const engine::Sprite>> enemyCarSprites;
    std::vector<LevelEdgeObjects> edgeObjectSprites;  // one per terrain number
    engine::Ref<engine::Transform> leftEdgeObjectSpawnPoint;
    engine::Ref<engine::Transform> rightEdgeObjectSpawnPoint;
    engine::Ref<Moveable> edgeObject;
    std::array<engine::Ref<Collectible>, 4> diamonds;
    std::vector<engine::Ref<Collectible>> extraTimes;  // only the first is placed

    Spawner() = default;
    Spawner(const Spawner&) = default;

    void Start() override;
    void Validate(engine::AuthoringCheck& check) const override;

    // Virtual so that rides in tests can stand a spawner of their own in its place.
    virtual float GetLastSpawnedCarDistance() const;
    virtual void LastEnemyCarIsCloseEnough();
    virtual void UpdateWayFrequency();
    // A finish line `distance` ahead, named "FinishLine" and shown on the progress bar.
    virtual void SpawnFinishLineForLevel(int level, float distance);

    // Group-size weights (cars, weight) of the current level, lightest first.
    static WeightedList GetWayFrequencyForCurrentLevel();
    static float GetPassCarGroupPossibilityForCurrentLevel();
    // The same for a given level.
    static WeightedList GetWayFrequencyForLevel(int level);
    static float GetPassCarGroupPossibilityForLevel(int level);
    // level / 3, held within the rows of a list of `rows` entries.
    static std::size_t DifficultyRow(int level, std::size_t rows);

    const WeightedList& wayFrequency() const { return _wayFrequency; }

  private:
    void DecideToSpawnCarGroup(bool isFirst);
    void DecideToSpawnCollectible();
    void DecideToSpawnEdgeObject();
    void SpawnSpacer();
    void SpawnCar(int way);
    engine::Transform& SpawnPoint(int way) const;

    engine::Ref<Moveable> _lastSpawnedCar;
    bool _firstCarInitialized = false;
    int _passedGroupCount = 0;
    WeightedList _wayFrequency;
};

}  // namespace beetle

// The ride's points and multiplier: points accrue while the countdown runs, faster at higher
// speed; each diamond is counted per colour and raises the multiplier at once, while its icon
// flies to the star and the label shows the new multiplier when the icon lands.
// It does not compute the final score: the level controller reads these at the end.
#pragma once

#include <memory>

#include "platform/core/authoring_check.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "popups/pick_up_mover.h"
#include "ride/collectible_type.h"
#include "ride/diamond_counts.h"

namespace beetle {

class PointManager : public engine::Component {
  public:
    // Speed bands and their points per second, on top of one point per second.
    static constexpr float SlowBandEnd = 15;
    static constexpr float MiddleBandEnd = 30;
    static constexpr float SlowPointPerSec = 0.015f;
    static constexpr float MiddlePointPerSec = 1.1f;
    static constexpr float FastPointPerSec = 3.5f;

    // The current engine's one PointManager.
    static engine::Ref<PointManager>& Instance();

    // Set in the scene.
    engine::Ref<engine::Text> pointsText;
    engine::Ref<engine::Text> multiplierText;
    engine::Ref<PickUpMover> uiCollectible;
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> star;

    // The rate of the current speed band; an authored value is overwritten by every counting
    // frame.
    float _pointPerSec = 0;

    void Awake() override;
    void Start() override;
    void Update() override;
    void Validate(engine::AuthoringCheck& check) const override;

    // A diamond reached the car: counted, its icon sent to the star, the multiplier raised.
    // A type that is no diamond changes nothing.
    void DiamondCollected(CollectibleType type, std::shared_ptr<const engine::Sprite> sprite,
                          engine::Vec3 position, int wayIndex);
    // A diamond icon arrived: the label shows the multiplier and pulses.
    void AnimateMultiplierText();

    // The points as shown and scored: hundredths, rounded down.
    int GetPoints() const { return ShownPoints(_points); }
    int GetMultiplier() const { return _multiplier; }
    const DiamondCounts& GetMultipliers() const { return _multipliers; }
    int GetDiamondCount(CollectibleType type) const { return _multipliers.Get(type); }

    // Points in hundredths, rounded down and held at the largest int on an endless ride.
    static int ShownPoints(double points);
    static float PointPerSecAt(float speed);
    // The multiplier step of a diamond colour; 0 for what is no diamond.
    static int MultiplierStep(CollectibleType type);
    // Icons from the left two ways bow right, the others left.
    static PickUpMover::FlyDirection GetFlyDirection(int wayIndex);

  private:
    void UpdatePointsText();
    void CreateAndBlowUiCollectibleAway(CollectibleType type,
                                        std::shared_ptr<const engine::Sprite> sprite,
                                        engine::Vec3 position, PickUpMover::FlyDirection direction);

    engine::Ref<engine::RectTransform> _starRect;
    // In double: a float total stops growing (or rounds each frame up) on a long ride.
    double _points = 0;
    int _multiplier = 1;
    DiamondCounts _multipliers = DiamondCounts::ForDiamonds();
};

}  // namespace beetle

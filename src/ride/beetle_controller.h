// The player's car: its speed (and the speed event every road object follows), lane changes
// and jumps from swipes, the crash and its slow restart, the shadow under it, the start of
// the ride and the nudge that asks the spawner for more traffic.
// The road objects move, not the car: it stays at depth 0 and only slides between ways.
#pragma once

#include <memory>
#include <vector>

#include "input/swipe.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/authoring_check.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/physics/rigidbody.h"
#include "platform/routine/routine.h"

namespace beetle {

class GameplayTutorial;
class GroundCheck;
class Spawner;
class SpriteAnimator;

class BeetleController : public engine::Component {
  public:
    enum class Direction { Left = 0, Right = 1 };

    static constexpr float MaxSpeed = 55;
    static constexpr float EnemyCarSpeed = 15;
    static constexpr float JumpVelocity = 9;
    static constexpr int StartWayIndex = 2;
    static constexpr int LastWayIndex = 3;
    static constexpr float MoveDuration = 0.2f;
    static constexpr float RampDuration = 5;
    static constexpr float CrashSpeed = 4;
    // The enemy car spawned last is this close: time to ask for the next group.
    static constexpr float NextGroupDistance = 135;
    // The car's height at rest on the road, where the shadow has its full size.
    static constexpr float RestHeight = -2.6f;
    static constexpr float ShadowScaleAtRest = 0.3f;

    // The current engine's one BeetleController.
    static engine::Ref<BeetleController>& Instance();
    // (car speed, enemy car speed), on every speed update of the ride's car.
    static engine::Event<float, float>& OnBeetleSpeedChanged();

    // Set in the scene.
    engine::Ref<engine::GameObject> crash;
    engine::Ref<Spawner> spawner;
    std::vector<engine::Ref<engine::Transform>> wayCoordinates;
    engine::Ref<engine::Transform> shadow;
    std::shared_ptr<const engine::AudioClip> jumpSound;
    std::shared_ptr<const engine::AudioClip> swipeSound;
    std::shared_ptr<const engine::AudioClip> crashSound;
    std::shared_ptr<const engine::AudioClip> diamondSound;
    engine::Ref<GameplayTutorial> gameplayTutorial;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnDestroy() override;
    void Validate(engine::AuthoringCheck& check) const override;

    void SwipeDetected(Swipe swipe, engine::Vec2 velocity);
    void GameStarted();
    void Jump();
    void Move(Direction direction);
    void MoveRight();
    void MoveLeft();
    bool CanMoveToRight() const;
    bool CanMoveToLeft() const;
    bool IsGrounded() const;

    // From the current speed to vEnd over duration seconds of game time.
    void ChangeSpeedTo(float vEnd, float duration);
    void SetBeetleSpeed(float speed);
    float GetBeetleSpeed() const { return _beetleSpeed; }
    float GetNormalizedBeetleSpeed() const { return _beetleSpeed / MaxSpeed; }
    float GetEnemyCarSpeed() const { return _beetleSpeed - EnemyCarSpeed; }
    int GetCurrentWayIndex() const { return _currentWayIndex; }

    void Crashed();
    void SetSpawnerIsReady() { _spawnerIsReady = true; }
    // Credits the time since the last update to the way the car is in.
    void UpdateGameStatistics();

  private:
    engine::Routine ChangeSpeedToCore(float vEnd, float duration);
    void AdjustShadow();
    void SlideTo(int way);
    bool CanLeaveWay() const;
    static void PlaySound(const std::shared_ptr<const engine::AudioClip>& clip);

    float _beetleSpeed = 0;
    float _startSpeed = 0;
    engine::Ref<GroundCheck> _groundCheck;
    engine::Ref<engine::Rigidbody> _rigidBody;
    int _currentWayIndex = StartWayIndex;
    float _lastStatsUpdateTime = 0;
    bool _spawnerIsReady = false;
    engine::Ref<SpriteAnimator> _spriteAnimator;
};

}  // namespace beetle

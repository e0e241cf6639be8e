/*
 * Turns swipes into lane slides and jumps, and runs the car's speed as a routine that reports its
 * steps to the road objects through one event. Awake claims the shared instance and starts the
 * first ramp; Start looks up the components the moves use, subscribes to swipes and begins the
 * ride. A sideways swipe goes through Move, which books the stay time, checks the limits, then
 * changes the way index and starts the slide. A crash drops the speed and ramps it up again. Each
 * new ramp stops the component's running routines first, so two ramps never write the speed
 * together.
 */
#include "ride/beetle_controller.h"

#include <algorithm>

#include "input/swipe_manager.h"
#include "platform/core/engine.h"
#include "platform/core/shared_instance.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/store/pref_store.h"
#include "platform/tween/tween.h"
#include "popups/gameplay_tutorial.h"
#include "ride/game_statistics.h"
#include "ride/ground_check.h"
#include "ride/level_manager.h"
#include "ride/spawner.h"
#include "ride/sprite_animator.h"
#include "ride/time_manager.h"
#include "scenes/car_engine_audio.h"
#include "scenes/dynamic_sound_manager.h"
#include "scenes/vibration_setting.h"
#include "services/ad_manager.h"

namespace beetle {

using engine::Time;
using engine::Vec3;

engine::Ref<BeetleController>& BeetleController::Instance() {
    return engine::SharedInstance<BeetleController>();
}

namespace {
// The class-wide speed event, one per engine.
struct SpeedChanged {
    engine::Event<float, float> event;
};
}  // namespace

engine::Event<float, float>& BeetleController::OnBeetleSpeedChanged() {
    return engine::Engine::Current().Context<SpeedChanged>().event;
}

void BeetleController::Awake() {
    // The first car to wake takes the shared slot; a later one on another object removes its whole
    // object.
    if (!Instance()) {
        Instance() = this;
    } else if (&Instance()->gameObject() != &gameObject()) {
        engine::Destroy(gameObject());
    }
    ChangeSpeedTo(MaxSpeed, RampDuration);
}

void BeetleController::Validate(engine::AuthoringCheck& check) const {
    check.Require(crash, "crash");
    check.Require(spawner, "spawner");
    check.RequireEach(wayCoordinates, "wayCoordinates");
    check.Expect(wayCoordinates.size() == LastWayIndex + 1, "wayCoordinates",
                 "needs one marker per way");
    check.Require(shadow, "shadow");
    check.Require(jumpSound, "jumpSound");
    check.Require(swipeSound, "swipeSound");
    check.Require(crashSound, "crashSound");
    check.Require(diamondSound, "diamondSound");
    check.Require(gameplayTutorial, "gameplayTutorial");
    check.RequireCompanion(GetComponent<engine::Rigidbody>() != nullptr, "engine::Rigidbody");
    check.RequireCompanion(GetComponentInChildren<SpriteAnimator>() != nullptr,
                           "beetle::SpriteAnimator (on the car or a child)");
    const engine::Transform* feet = transform().Find("GroundCheck");
    check.Expect(feet && feet->gameObject().GetComponent<GroundCheck>(), "GroundCheck",
                 "has no child \"GroundCheck\" with a beetle::GroundCheck");
    check.RequireInstance(TimeManager::Instance() != nullptr, "TimeManager");
    check.RequireInstance(LevelManager::Instance() != nullptr, "LevelManager");
    check.RequireInstance(CarEngineAudio::Instance() != nullptr, "CarEngineAudio");
    check.RequireInstance(DynamicSoundManager::Instance() != nullptr, "DynamicSoundManager");
    check.RequireInstance(AdManager::Instance() != nullptr, "AdManager");
}

void BeetleController::Start() {
    _currentWayIndex = StartWayIndex;
    _groundCheck = transform().Find("GroundCheck")->gameObject().GetComponent<GroundCheck>();
    _rigidBody = GetComponent<engine::Rigidbody>();
    _spriteAnimator = GetComponentInChildren<SpriteAnimator>();
    // Stay time counts from the ride's scene, not from the launch of the game.
    _lastStatsUpdateTime = Time::unscaledTime();
    // The handler captures this and is registered under this component, so OnDestroy has to remove
    // it.
    SwipeManager::AddOnSwipeDetected(
        *this, [this](Swipe swipe, engine::Vec2 velocity) { SwipeDetected(swipe, velocity); });
    GameStarted();
}

void BeetleController::OnDestroy() {
    SwipeManager::RemoveOnSwipeDetected(*this);
}

void BeetleController::GameStarted() {
    if (engine::Prefs::GetInt("tutorialShown", 0) == 0) {
        // The flag is stored before the tutorial shows, so the second call, from Hide, passes this
        // branch and starts the ride.
        engine::Prefs::SetInt("tutorialShown", 1);
        engine::Prefs::Save();
        TimeManager::Instance()->PauseGame();
        // The tutorial's Hide comes back here to start the ride.
        gameplayTutorial->Show();
        return;
    }
    AdManager::Instance()->RefreshPopupReference();
    LevelManager::Instance()->SetOneMoreChanceAvailable(true);
    TimeManager::Instance()->GameStarted();
    CarEngineAudio::Instance()->StartEngine();
    // Restarting the clock here keeps the time spent in the tutorial out of the first way's stay.
    _lastStatsUpdateTime = Time::unscaledTime();
}

void BeetleController::Update() {
    AdjustShadow();
    // The request repeats on each frame that finds the last car nearer than 135, and none is made
    // before SetSpawnerIsReady.
    if (_spawnerIsReady && spawner->GetLastSpawnedCarDistance() < NextGroupDistance)
        spawner->LastEnemyCarIsCloseEnough();
}

void BeetleController::AdjustShadow() {
    const Vec3 car = transform().position();
    // Full size at rest; it shrinks as the car rises above the road.
    const float scale = car.y / RestHeight * ShadowScaleAtRest;
    // At height -2.6 the scale is 1 * 0.3 = 0.3; at -1.3, halfway up to 0, it is 0.5 * 0.3 = 0.15.
    shadow->localScale = {scale, scale, scale};
    const Vec3 at = shadow->position();
    shadow->SetPosition({car.x, at.y, at.z});
}

void BeetleController::SwipeDetected(Swipe swipe, engine::Vec2) {
    switch (swipe) {
        case Swipe::Up:
            Jump();
            break;
        case Swipe::Left:
            Move(Direction::Left);
            break;
        case Swipe::Right:
            Move(Direction::Right);
            break;
        default:
            break;
    }
}

bool BeetleController::IsGrounded() const {
    return _groundCheck->IsGrounded();
}

void BeetleController::Jump() {
    if (!IsGrounded()) return;
    // The whole velocity is replaced, so any vertical speed left over adds nothing to the jump's
    // 9.
    _rigidBody->velocity = {0, JumpVelocity, 0};
    PlaySound(jumpSound);
}

void BeetleController::Move(Direction direction) {
    // Every lane swipe closes the stay in the current way, refused or not.
    UpdateGameStatistics();
    if (direction == Direction::Right) {
        if (!CanMoveToRight()) return;
        MoveRight();
    } else {
        if (!CanMoveToLeft()) return;
        MoveLeft();
    }
    PlaySound(swipeSound);
}

bool BeetleController::CanLeaveWay() const {
    // A running turn animation also blocks the next change, so swipes made during it are dropped,
    // not queued.
    return IsGrounded() && !_spriteAnimator->IsAnimating();
}

bool BeetleController::CanMoveToRight() const {
    return CanLeaveWay() && _currentWayIndex < LastWayIndex;
}

bool BeetleController::CanMoveToLeft() const {
    return CanLeaveWay() && _currentWayIndex > 0;
}

void BeetleController::MoveRight() {
    // This method is public and Move's check may not have run, so the outer way is guarded here
    // too.
    if (_currentWayIndex >= LastWayIndex) return;
    // The new way counts at once: traffic in it hits the car from the start of the slide.
    ++_currentWayIndex;
    SlideTo(_currentWayIndex);
    _spriteAnimator->AnimateRight();
}

void BeetleController::MoveLeft() {
    if (_currentWayIndex <= 0) return;
    --_currentWayIndex;
    SlideTo(_currentWayIndex);
    _spriteAnimator->AnimateLeft();
}

void BeetleController::SlideTo(int way) {
    // Moves stop at the outer ways, and the scene authors a marker for each.
    const engine::Transform& marker = *wayCoordinates[static_cast<std::size_t>(way)];
    engine::Tweens::MoveX(transform(), marker.position().x, MoveDuration);
}

void BeetleController::ChangeSpeedTo(float vEnd, float duration) {
    StopAllRoutines();
    _startSpeed = _beetleSpeed;
    StartRoutine(ChangeSpeedToCore(vEnd, duration));
}

engine::Routine BeetleController::ChangeSpeedToCore(float vEnd, float duration) {
    float elapsed = 0;
    while (true) {
        // No duration means the new speed at once.
        const float t = duration > 0 ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
        // From 4 to 55 over 5 s, t is 0.5 after 2.5 s and the speed is 4 + 51 * 0.5 = 29.5; the
        // last step sets vEnd itself, free of rounding.
        SetBeetleSpeed(t >= 1 ? vEnd : _startSpeed + (vEnd - _startSpeed) * t);
        if (elapsed >= duration) co_return;
        // Game time: the climb halts while the game is paused.
        elapsed += Time::deltaTime();
        co_await engine::NextFrame{};
    }
}

void BeetleController::SetBeetleSpeed(float speed) {
    _beetleSpeed = speed > 0 ? speed : 0;
    // Only the ride's own car speaks for the road: a second car that is on its way out would
    // otherwise stop the traffic with its speed of 0.
    if (Instance().get() != this || !OnBeetleSpeedChanged().HasHandlers()) return;
    // The second value is the car's speed less the traffic's: 55 - 15 = 40 at full speed, but 4 -
    // 15 = -11 right after a crash, so handlers must accept negative values.
    OnBeetleSpeedChanged().Invoke(_beetleSpeed, _beetleSpeed - EnemyCarSpeed);
}

void BeetleController::Crashed() {
    engine::Instantiate(*crash, transform().position(), engine::Quat::Identity());
    StopAllRoutines();
    // The drop comes before the ramp, which reads the current speed as its start; swapped, the new
    // ramp would start from the speed before the crash.
    SetBeetleSpeed(CrashSpeed);
    ChangeSpeedTo(MaxSpeed, RampDuration);
    PlaySound(crashSound);
    Vibrate(engine::HapticCue::Crash);
}

void BeetleController::OnTriggerEnter(engine::Collider& other) {
    const engine::GameObject& go = other.gameObject();
    // Only the sound and vibration happen here; Collectible reports the pick-up to its manager
    // from its own trigger.
    if (go.CompareTag("Diamond") || go.CompareTag("ExtraTime")) {
        PlaySound(diamondSound);
        Vibrate(engine::HapticCue::PickUp);
    }
}

void BeetleController::UpdateGameStatistics() {
    const float now = Time::unscaledTime();
    // Move calls this before the index changes, so the time goes to the way being left: a swipe at
    // 12 s after one at 9 s adds 3 s to it. The clock is unscaled, so paused time counts too.
    GameStatistics::IncreaseWayStayTimeBy(_currentWayIndex, now - _lastStatsUpdateTime);
    _lastStatsUpdateTime = now;
}

void BeetleController::PlaySound(const std::shared_ptr<const engine::AudioClip>& clip) {
    DynamicSoundManager::Instance()->PlaySound(clip);
}

}  // namespace beetle

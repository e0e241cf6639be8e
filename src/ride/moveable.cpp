#include "ride/moveable.h"

#include <string>
#include <string_view>

#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "ride/beetle_controller.h"

namespace beetle {

void Moveable::Awake() {
    _spriteRenderer = GetComponentInChildren<engine::SpriteRenderer>();
    // An object drawn without a sprite renderer keeps its look; sprite calls then do nothing.
    _spriteRendererIsReady = static_cast<bool>(_spriteRenderer);
}

void Moveable::Validate(engine::AuthoringCheck& check) const {
    check.RequireCompanion(GetComponent<engine::Rigidbody>() != nullptr, "engine::Rigidbody");
    check.RequireInstance(BeetleController::Instance() != nullptr, "BeetleController");
}

void Moveable::Start() {
    BeetleController::OnBeetleSpeedChanged().Add(*this, &Moveable::BeetleSpeedChanged);
    _rigidBody = GetComponent<engine::Rigidbody>();
    const float speed = BeetleController::Instance()->GetBeetleSpeed();
    ApplySpeed(speed, speed - BeetleController::EnemyCarSpeed);
}

void Moveable::BeetleSpeedChanged(float beetleSpeed, float enemyCarSpeed) {
    ApplySpeed(beetleSpeed, enemyCarSpeed);
}

void Moveable::ApplySpeed(float beetleSpeed, float enemyCarSpeed) {
    // The scene gives every road object a body; one taken away during the ride drives no more.
    if (!_rigidBody) return;
    _rigidBody->velocity = engine::Vec3{0, 0, -1} * (hasVelocity ? enemyCarSpeed : beetleSpeed);
}

void Moveable::OnTriggerEnter(engine::Collider& other) {
    const std::string& otherName = other.gameObject().name;
    // The finish line is left to pass the front destroyer; the one behind takes it.
    if (gameObject().name == "FinishLine" && otherName == "DestroyerFront") return;
    if (std::string_view(otherName).starts_with("Destroyer")) engine::Destroy(gameObject());
    if (!hasVelocity || !other.gameObject().CompareTag("Beetle")) return;
    BeetleController& car = *BeetleController::Instance();
    if (wayIndex == car.GetCurrentWayIndex()) car.Crashed();
}

void Moveable::SetEnemyCarSprite(std::shared_ptr<const engine::Sprite> sprite) {
    if (hasVelocity) SetSprite(std::move(sprite));
}

void Moveable::SetSprite(std::shared_ptr<const engine::Sprite> sprite) {
    if (_spriteRendererIsReady && _spriteRenderer) _spriteRenderer->sprite = std::move(sprite);
}

void Moveable::FlipSpriteHorizontally() {
    if (_spriteRendererIsReady && _spriteRenderer) _spriteRenderer->flipX = !_spriteRenderer->flipX;
}

}  // namespace beetle

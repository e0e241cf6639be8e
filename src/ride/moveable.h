// Every road object's drive towards the car: a velocity along -z that follows the car's speed
// (enemy cars come at the slower enemy speed), removal at the destroyers behind the car, the
// crash of an enemy car into the car in its way, and the object's sprite.
// It places nothing on the road; the spawner does.
#pragma once

#include <memory>

#include "platform/core/authoring_check.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"

namespace beetle {

class Moveable : public engine::Component {
  public:
    // Enemy cars: they drive themselves, so they close in at the enemy speed, and they crash.
    bool hasVelocity = false;
    int wayIndex = 0;

    void Awake() override;
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void Validate(engine::AuthoringCheck& check) const override;

    void BeetleSpeedChanged(float beetleSpeed, float enemyCarSpeed);
    void SetWayIndex(int way) { wayIndex = way; }
    // Only enemy cars take a car sprite.
    void SetEnemyCarSprite(std::shared_ptr<const engine::Sprite> sprite);
    void SetSprite(std::shared_ptr<const engine::Sprite> sprite);
    void FlipSpriteHorizontally();

  private:
    void ApplySpeed(float beetleSpeed, float enemyCarSpeed);

    engine::Ref<engine::Rigidbody> _rigidBody;
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
    bool _spriteRendererIsReady = false;
};

}  // namespace beetle

/*
 * Hands a touched pick-up to the manager its type calls for: the clock to TimeManager, the other
 * types to PointManager. The picture, position and way go along, and the object is then destroyed.
 */
#include "ride/collectible.h"

#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "ride/point_manager.h"
#include "ride/time_manager.h"

namespace beetle {

void Collectible::Awake() {
    _spriteRenderer = GetComponentInChildren<engine::SpriteRenderer>();
}

void Collectible::Validate(engine::AuthoringCheck& check) const {
    // Only the manager this type will report to is required.
    if (type == CollectibleType::ExtraTime5) {
        check.RequireInstance(TimeManager::Instance() != nullptr, "TimeManager");
    } else {
        check.RequireInstance(PointManager::Instance() != nullptr, "PointManager");
    }
}

void Collectible::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Beetle")) return;
    // A pick-up without a renderer is still reported, with a null sprite.
    const auto sprite = _spriteRenderer ? _spriteRenderer->sprite : nullptr;
    const engine::Vec3 position = transform().position();
    if (type == CollectibleType::ExtraTime5) {
        TimeManager::Instance()->ExtraTimeCollected(type, sprite, position, _wayIndex);
    } else {
        PointManager::Instance()->DiamondCollected(type, sprite, position, _wayIndex);
    }
    engine::Destroy(gameObject());
}

}  // namespace beetle

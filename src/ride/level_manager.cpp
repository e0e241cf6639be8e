#include "ride/level_manager.h"

#include "platform/core/engine.h"

namespace beetle {

engine::Ref<LevelManager> LevelManager::Instance;

void LevelManager::ResetStatics() {
    Instance.Reset();
}

void LevelManager::Awake() {
    if (Instance && Instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    Instance = this;
}

}  // namespace beetle

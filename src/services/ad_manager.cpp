#include "services/ad_manager.h"

#include "platform/core/engine.h"

namespace beetle {

engine::Ref<AdManager> AdManager::Instance;

void AdManager::ResetStatics() {
    Instance.Reset();
}

void AdManager::Awake() {
    if (Instance && Instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    Instance = this;
}

}  // namespace beetle

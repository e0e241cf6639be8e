#include "services/ad_manager.h"

#include "platform/core/shared_instance.h"

namespace beetle {

engine::Ref<AdManager> AdManager::Instance;

void AdManager::ResetStatics() {
    Instance.Reset();
}

void AdManager::Awake() {
    engine::ClaimInstance(Instance, *this);
}

}  // namespace beetle

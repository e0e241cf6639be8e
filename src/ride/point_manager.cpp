#include "ride/point_manager.h"

#include "platform/core/engine.h"

namespace beetle {

engine::Ref<PointManager> PointManager::Instance;

void PointManager::ResetStatics() {
    Instance.Reset();
}

void PointManager::Awake() {
    if (Instance && Instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    Instance = this;
}

namespace {
bool IsDiamond(CollectibleType type) {
    const int i = static_cast<int>(type);
    return i >= 0 && i < DiamondColourCount;
}
}  // namespace

void PointManager::DiamondCollected(CollectibleType type, std::shared_ptr<const engine::Sprite>,
                                    engine::Vec3, int) {
    if (IsDiamond(type)) ++_diamonds[static_cast<std::size_t>(type)];
}

int PointManager::GetDiamondCount(CollectibleType type) const {
    return IsDiamond(type) ? _diamonds[static_cast<std::size_t>(type)] : 0;
}

}  // namespace beetle

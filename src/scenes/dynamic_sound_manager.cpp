#include "scenes/dynamic_sound_manager.h"

#include "platform/core/shared_instance.h"

namespace beetle {

engine::Ref<DynamicSoundManager> DynamicSoundManager::Instance;

void DynamicSoundManager::ResetStatics() {
    Instance.Reset();
}

void DynamicSoundManager::Awake() {
    engine::ClaimInstance(Instance, *this);
}

void DynamicSoundManager::PlaySound(std::shared_ptr<const engine::AudioClip> clip) {
    if (!clip || !effectSource) return;
    effectSource->PlayOneShot(std::move(clip));
}

}  // namespace beetle

/*
 * Routes a scene's sounds to two sources and copies the stored mute choices onto them once, in
 * Start. Awake claims the shared instance through which other components reach it. The effect
 * source is required and used without a check, while each use of the music source is guarded
 * because a scene may have none.
 */
#include "scenes/dynamic_sound_manager.h"

#include "platform/core/authoring_check.h"
#include "platform/core/shared_instance.h"
#include "scenes/mute_setting.h"

namespace beetle {

engine::Ref<DynamicSoundManager>& DynamicSoundManager::Instance() {
    return engine::SharedInstance<DynamicSoundManager>();
}

void DynamicSoundManager::Awake() {
    engine::ClaimInstance(Instance(), *this);
}

void DynamicSoundManager::Validate(engine::AuthoringCheck& check) const {
    check.Require(effectSource, "effectSource");
}

void DynamicSoundManager::Start() {
    SetMusicMute(RideMusicMute.IsMuted());
    SetEffectMute(RideEffectsMute.IsMuted());
}

void DynamicSoundManager::PlaySound(std::shared_ptr<const engine::AudioClip> clip) {
    if (!clip) return;
    effectSource->PlayOneShot(std::move(clip));
}

void DynamicSoundManager::PlayMusic(std::shared_ptr<const engine::AudioClip> clip) {
    if (!musicSource) return;
    musicSource->clip = std::move(clip);
    musicSource->Play();
}

bool DynamicSoundManager::IsMusicMuted() const {
    // The flag lives on the source alone, so without one this is false even when the stored choice
    // is muted.
    return musicSource && musicSource->mute();
}

bool DynamicSoundManager::IsSfxMuted() const {
    return effectSource->mute();
}

void DynamicSoundManager::SetMusicMute(bool mute) {
    if (musicSource) musicSource->SetMute(mute);
}

void DynamicSoundManager::SetEffectMute(bool mute) {
    effectSource->SetMute(mute);
}

}  // namespace beetle

// The menu's sound object, kept across scene changes: its opening music source, its own
// effect source (the source on its object) with the six game clips by name, and its two
// switches ("openingMusic", "sfx"; muted until the player says otherwise), each saved by its
// frame's end.
// Shared instance for the whole game; a later one hands over its scene's switches and music
// where the first one's went with an earlier scene, then goes. It plays no music by itself.
#pragma once

#include <memory>
#include <string_view>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/toggle.h"
#include "scenes/mute_setting.h"

namespace beetle {

class SoundManager : public engine::Component {
  public:
    // The current engine's one SoundManager.
    static engine::Ref<SoundManager>& Instance();

    // Set in the scene (before it wakes). Give it a root object of its own: the whole object
    // survives scene changes. The music may sit in the menu, where it stops with the menu.
    engine::Ref<engine::AudioSource> openingMusicSource;
    engine::Ref<engine::Toggle> openingMusicToggle;
    engine::Ref<engine::Toggle> sfxToggle;

    void Awake() override;
    // The music source, the two switches and its own effect source. They are looked at
    // again before use: the switches and the music go with the menu they stand in.
    void Validate(engine::AuthoringCheck& check) const override;
    void Start() override;

    // The switches' changes: each reads its toggle, stores and applies it, and saves.
    void OpeningMusicToggleChanged();
    void SfxToggleChanged();

    // One-shot of the clip of that name on the instance's effect source: "Swipe", "Jump",
    // "Crash", "LevelUp", "CarEngine" or "Diamond"; any other name plays nothing.
    static void PlaySound(std::string_view clip);

  private:
    void TakeOverFrom(const SoundManager& later);
    void ListenTo(engine::Toggle& toggle, void (SoundManager::*changed)());
    // The stored choice on the switch (silently) and on its source.
    static void ShowStored(const MuteSetting& setting, engine::Toggle* toggle,
                           engine::AudioSource* source);
    static void ApplySwitch(const MuteSetting& setting, const engine::Toggle* toggle,
                            engine::AudioSource* source);
    std::shared_ptr<const engine::AudioClip> ClipNamed(std::string_view name) const;

    std::shared_ptr<const engine::AudioClip> _carEngine;
    std::shared_ptr<const engine::AudioClip> _carSwipe;
    std::shared_ptr<const engine::AudioClip> _carJump;
    std::shared_ptr<const engine::AudioClip> _carCrash;
    std::shared_ptr<const engine::AudioClip> _levelUp;
    std::shared_ptr<const engine::AudioClip> _diamond;
    engine::Ref<engine::AudioSource> _audioSrc;
};

}  // namespace beetle

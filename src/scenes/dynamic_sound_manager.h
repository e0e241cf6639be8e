// A scene's music and its short effects: one source loops the music, the other overlaps the
// effects as one-shots; both start muted or not as the player last chose ("musicMuteState",
// "sfxMuteState"). Shared instance of its scene. It chooses no sounds and stores nothing.
#pragma once

#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace beetle {

class DynamicSoundManager : public engine::Component {
  public:
    // Before the engine hum and the ride's start, which read the effects' mute state.
    static constexpr int ExecutionOrder = -50;

    // The current engine's one DynamicSoundManager.
    static engine::Ref<DynamicSoundManager>& Instance();

    // Set in the scene. The music source's clip, loop and start with the scene are its own;
    // a scene that plays no music (the age gate) leaves it out.
    engine::Ref<engine::AudioSource> musicSource;
    engine::Ref<engine::AudioSource> effectSource;

    void Awake() override;
    // The effect source (the music source is the scene's choice).
    void Validate(engine::AuthoringCheck& check) const override;
    void Start() override;

    // One-shot on the effect source, over whatever already plays; a missing clip plays nothing.
    void PlaySound(std::shared_ptr<const engine::AudioClip> clip);
    // The music source takes the clip and starts it from the beginning.
    void PlayMusic(std::shared_ptr<const engine::AudioClip> clip);

    // The sources' own mute flags; a scene without music counts as audible.
    bool IsMusicMuted() const;
    bool IsSfxMuted() const;
    // For this scene only: nothing is stored.
    void SetMusicMute(bool mute);
    void SetEffectMute(bool mute);
};

}  // namespace beetle

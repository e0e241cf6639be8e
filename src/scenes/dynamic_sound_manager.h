// The shared player of short sound effects: one source that overlaps them as one-shots.
// Shared instance; it chooses no sounds and keeps no volume settings of its own.
#pragma once

#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace beetle {

class DynamicSoundManager : public engine::Component {
  public:
    static engine::Ref<DynamicSoundManager> Instance;
    static void ResetStatics();

    engine::Ref<engine::AudioSource> effectSource;

    void Awake() override;

    // One-shot on the effect source; a missing clip or source plays nothing.
    void PlaySound(std::shared_ptr<const engine::AudioClip> clip);
};

}  // namespace beetle

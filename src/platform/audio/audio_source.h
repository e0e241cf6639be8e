// A component that plays sounds: its own clip (Play, Stop, isPlaying) and one-shots that
// overlap it. It holds only settings; the audio system keeps the voices and their positions,
// so a copy starts silent and shares nothing with the original.
#pragma once

#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"

namespace engine {

class AudioSource : public Component {
  public:
    std::shared_ptr<const AudioClip> clip;
    // Volume and pitch may be changed while playing: the next frame hears the new values.
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playOnAwake = false;

    void Awake() override;
    void OnDestroy() override;

    // Starts the clip from the beginning, cutting the one that plays. Nothing without a clip.
    void Play();
    // Stops the clip; one-shots play on.
    void Stop();
    // Plays beside the clip and other one-shots, at volume times the scale.
    void PlayOneShot(std::shared_ptr<const AudioClip> shot, float volumeScale = 1);
    // The clip, until it has played its length at its pitch (a looping clip until Stop).
    bool isPlaying() const;

    // Silences everything the source plays at once; the sounds go on unheard.
    void SetMute(bool muted);
    bool mute() const { return mute_; }

  private:
    bool mute_ = false;
};

}  // namespace engine

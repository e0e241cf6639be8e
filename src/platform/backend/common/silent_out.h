// The sound output for a machine with no audio device: voices get ids and are forgotten, so
// the game runs as it would with sound. It records nothing, unlike the RecordingMixer.
#pragma once

#include "platform/audio/audio_out.h"

namespace engine {

class SilentOut : public AudioOut {
  public:
    VoiceId StartVoice(const AudioClip&, const VoiceParams&) override { return ++lastId_; }
    void UpdateVoice(VoiceId, const VoiceParams&) override {}
    void StopVoice(VoiceId) override {}
    void Pause() override {}
    void Resume() override {}
    void Update(float) override {}

  private:
    VoiceId lastId_ = 0;
};

}  // namespace engine

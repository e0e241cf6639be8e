// What a sound backend implements: voices started from a clip, changed, stopped, all held and
// let go again, and a tick once a frame. It decides nothing about when a clip is over; the
// audio system does.
#pragma once

#include <cstdint>

#include "platform/audio/audio_clip.h"

namespace engine {

using VoiceId = std::uint64_t;  // 0 is never a voice

struct VoiceParams {
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool mute = false;
    bool operator==(const VoiceParams&) const = default;
};

class AudioOut {
  public:
    virtual ~AudioOut() = default;
    virtual VoiceId StartVoice(const AudioClip& clip, const VoiceParams& params) = 0;
    virtual void UpdateVoice(VoiceId voice, const VoiceParams& params) = 0;
    // May name a voice the backend has already let finish; that is no fault.
    virtual void StopVoice(VoiceId voice) = 0;
    // Holds every voice where it is, until Resume lets them all go on from there; a voice
    // started meanwhile begins held. The audio system calls each only on a change.
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual void Update(float unscaledDelta) = 0;
};

}  // namespace engine

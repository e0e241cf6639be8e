// The headless sound output: plays nothing, writes down every call it gets, in order and
// with its own clock, and keeps the set of voices still live and whether they are held, for
// tests and headless runs.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/audio/audio_out.h"

namespace engine {

struct MixerEvent {
    enum class Kind { Start, Update, Stop, Pause, Resume };
    Kind kind = Kind::Start;
    VoiceId voice = 0;  // 0 for a pause or resume, which holds or frees every voice
    std::string clip;   // the voice's clip, also for updates and stops of a live voice
    VoiceParams params;
    double time = 0;  // the mixer's clock: the sum of the deltas it was given
    // "0.250 start #3 horn volume=0.5 pitch=1 loop mute", "1.500 pause"
    std::string ToString() const;
};

class RecordingMixer : public AudioOut {
  public:
    struct LiveVoice {
        std::string clip;
        VoiceParams params;
    };

    VoiceId StartVoice(const AudioClip& clip, const VoiceParams& params) override;
    void UpdateVoice(VoiceId voice, const VoiceParams& params) override;
    void StopVoice(VoiceId voice) override;
    void Pause() override;
    void Resume() override;
    void Update(float unscaledDelta) override { time_ += unscaledDelta; }

    const std::vector<MixerEvent>& events() const { return events_; }
    const std::map<VoiceId, LiveVoice>& live() const { return live_; }
    double time() const { return time_; }
    // Every voice held, between a Pause and the Resume after it.
    bool paused() const { return paused_; }
    // Events of a kind, of one clip when a name is given.
    int Count(MixerEvent::Kind kind, const std::string& clip = {}) const;
    // Live voices playing this clip.
    int LiveCount(const std::string& clip) const;
    // One event a line, for failure messages.
    std::string Transcript() const;
    void ClearEvents() { events_.clear(); }

  private:
    std::string ClipOf(VoiceId voice) const;

    std::vector<MixerEvent> events_;
    std::map<VoiceId, LiveVoice> live_;
    VoiceId lastId_ = 0;
    double time_ = 0;
    bool paused_ = false;
};

}  // namespace engine

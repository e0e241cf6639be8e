#include "platform/audio/recording_mixer.h"

#include <cstdio>

namespace engine {

std::string MixerEvent::ToString() const {
    const char* what = kind == Kind::Start    ? "start"
                       : kind == Kind::Update ? "update"
                       : kind == Kind::Stop   ? "stop"
                       : kind == Kind::Pause  ? "pause"
                                              : "resume";
    if (kind == Kind::Pause || kind == Kind::Resume) {
        char line[64];
        std::snprintf(line, sizeof line, "%.3f %s", time, what);
        return line;
    }
    char head[96];
    std::snprintf(head, sizeof head, "%.3f %s #%llu ", time, what,
                  static_cast<unsigned long long>(voice));
    std::string out = head + clip;
    if (kind == Kind::Stop) return out;
    char tail[64];
    std::snprintf(tail, sizeof tail, " volume=%g pitch=%g", static_cast<double>(params.volume),
                  static_cast<double>(params.pitch));
    out += tail;
    if (params.loop) out += " loop";
    if (params.mute) out += " mute";
    return out;
}

VoiceId RecordingMixer::StartVoice(const AudioClip& clip, const VoiceParams& params) {
    const VoiceId id = ++lastId_;
    live_[id] = {clip.name, params};
    events_.push_back({MixerEvent::Kind::Start, id, clip.name, params, time_});
    return id;
}

void RecordingMixer::UpdateVoice(VoiceId voice, const VoiceParams& params) {
    events_.push_back({MixerEvent::Kind::Update, voice, ClipOf(voice), params, time_});
    if (const auto it = live_.find(voice); it != live_.end()) it->second.params = params;
}

void RecordingMixer::StopVoice(VoiceId voice) {
    events_.push_back({MixerEvent::Kind::Stop, voice, ClipOf(voice), {}, time_});
    live_.erase(voice);
}

void RecordingMixer::Pause() {
    events_.push_back({MixerEvent::Kind::Pause, 0, {}, {}, time_});
    paused_ = true;
}

void RecordingMixer::Resume() {
    events_.push_back({MixerEvent::Kind::Resume, 0, {}, {}, time_});
    paused_ = false;
}

int RecordingMixer::Count(MixerEvent::Kind kind, const std::string& clip) const {
    int n = 0;
    for (const auto& e : events_)
        n += e.kind == kind && (clip.empty() || e.clip == clip) ? 1 : 0;
    return n;
}

int RecordingMixer::LiveCount(const std::string& clip) const {
    int n = 0;
    for (const auto& [id, v] : live_)
        n += v.clip == clip ? 1 : 0;
    return n;
}

std::string RecordingMixer::Transcript() const {
    std::string out;
    for (const auto& e : events_)
        out += e.ToString() + "\n";
    return out;
}

std::string RecordingMixer::ClipOf(VoiceId voice) const {
    const auto it = live_.find(voice);
    return it == live_.end() ? std::string("?") : it->second.clip;
}

}  // namespace engine

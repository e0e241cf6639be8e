/*
 * Stands in for a sound device by logging calls. Start, update, stop, pause and resume append an
 * event stamped with the clock that Update advances, while live_ mirrors the voices started and
 * not yet stopped. Events carry the clip name themselves, so the log stays readable after a voice
 * has left live_.
 */
#include "platform/audio/recording_mixer.h"

#include <string>

#include "platform/core/number_text.h"

namespace engine {

std::string MixerEvent::ToString() const {
    const char* what = kind == Kind::Start    ? "start"
                       : kind == Kind::Update ? "update"
                       : kind == Kind::Stop   ? "stop"
                       : kind == Kind::Pause  ? "pause"
                                              : "resume";
    std::string out;
    AppendFixed(out, time, 3);
    out += ' ';
    out += what;
    // Pause and resume concern no single voice, and a stop carries no settings, so their lines end
    // early.
    if (kind == Kind::Pause || kind == Kind::Resume) return out;
    out += " #" + std::to_string(voice) + " " + clip;
    if (kind == Kind::Stop) return out;
    out += " volume=";
    AppendGeneral(out, params.volume);
    out += " pitch=";
    AppendGeneral(out, params.pitch);
    if (params.loop) out += " loop";
    if (params.mute) out += " mute";
    return out;
}

VoiceId RecordingMixer::StartVoice(const AudioClip& clip, const VoiceParams& params) {
    // Counting starts at 1, because callers take id 0 to mean no voice on the output.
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
    // The event is written before the erase; afterwards ClipOf would find no voice and give "?".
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
    // An empty name matches events of every clip, whereas LiveCount compares the name as given.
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

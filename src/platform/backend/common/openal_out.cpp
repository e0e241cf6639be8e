/*
 * Plays voices through OpenAL: samples are uploaded to a buffer kept by clip name, and a voice
 * borrows a source from a pool until it is stopped or runs out. State holds the AL handles, and
 * the public methods that use AL call Bind first, since AL acts on whichever context is current.
 * StartVoice gets a buffer, then a source; StopVoice and Update give the source back through
 * Release. Update has to keep running, or finished voices that nobody stops hold on to their
 * sources. Without a buffer or a source a voice is silent but still has an id.
 */
#include "platform/backend/common/openal_out.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

#include "platform/backend/common/silent_out.h"

namespace engine {

namespace {

// AL refuses a pitch of 0 or less; a voice asked for one plays as slowly as AL allows.
constexpr float MinPitch = 1.0f / 64;

float GainOf(const VoiceParams& p) {
    // AL refuses a negative gain, so a volume below 0 is heard as 0.
    return p.mute ? 0.0f : std::max(p.volume, 0.0f);
}

}  // namespace

struct OpenAlOut::State {
    struct Buffer {
        const std::int16_t* data =
            nullptr;  // the samples uploaded, to notice a clip replaced by name
        std::size_t size = 0;
        ALuint id = 0;
    };

    struct Voice {
        ALuint source = 0;  // 0: the voice has no sound (no samples, or no free source)
    };

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::map<std::string, Buffer, std::less<>> buffers;
    std::vector<ALuint> retired;  // buffers of replaced clips: sources may still play them
    std::vector<ALuint> sources;  // every source made
    std::vector<ALuint> idle;
    std::map<VoiceId, Voice> voices;
    VoiceId lastId = 0;
    float master = 1;
    bool paused = false;  // voices started meanwhile wait, set up, for the resume

    // Another output may have made its own context current since.
    void Bind() const {
        if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
    }

    ALuint BufferFor(const AudioClip& clip) {
        const auto found = buffers.find(clip.name);
        // The buffer is reused while the name, the samples' address and their count all match;
        // otherwise the clip is uploaded anew.
        if (found != buffers.end() && found->second.data == clip.samples.data() &&
            found->second.size == clip.samples.size())
            return found->second.id;
        // No samples, or a channel count other than 1 or 2, gives buffer 0, and StartVoice then
        // makes a silent voice.
        if (clip.samples.empty() || (clip.channels != 1 && clip.channels != 2)) return 0;
        // Clears an error left by an earlier call, so that the checks below see just the errors of
        // this upload.
        alGetError();
        ALuint id = 0;
        alGenBuffers(1, &id);
        if (alGetError() != AL_NO_ERROR) return 0;
        alBufferData(
            id, clip.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, clip.samples.data(),
            static_cast<ALsizei>(clip.samples.size() * sizeof(std::int16_t)), clip.sampleRate);
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &id);
            return 0;
        }
        // Done after the new upload has succeeded, so a failed one leaves the old entry in place.
        // The old buffer is set aside because AL will not delete a buffer attached to a source.
        if (found != buffers.end()) {
            retired.push_back(found->second.id);
            buffers.erase(found);
        }
        buffers.emplace(clip.name, Buffer{clip.samples.data(), clip.samples.size(), id});
        return id;
    }

    ALuint TakeSource() {
        if (!idle.empty()) {
            const ALuint s = idle.back();
            idle.pop_back();
            return s;
        }
        // sources counts idle and busy ones alike, and the idle list is empty here, so at the
        // limit every source is in use and the new voice stays silent.
        if (sources.size() >= MaxSources) return 0;
        alGetError();
        ALuint s = 0;
        alGenSources(1, &s);
        if (alGetError() != AL_NO_ERROR) return 0;
        // Voices are heard as they are, never placed in space or faded by distance.
        alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(s, AL_POSITION, 0, 0, 0);
        alSourcef(s, AL_ROLLOFF_FACTOR, 0);
        sources.push_back(s);
        return s;
    }

    void Release(ALuint s) {
        if (s == 0) return;
        // Stopped before the buffer is detached, as AL refuses to change the buffer of a playing
        // or paused source. The source goes back to the pool in the stopped state.
        alSourceStop(s);
        alSourcei(s, AL_BUFFER, 0);
        idle.push_back(s);
    }

    // Gives 0 both for an unknown voice and for a silent one, so callers need a single check.
    ALuint SourceOf(VoiceId voice) const {
        const auto found = voices.find(voice);
        return found == voices.end() ? 0 : found->second.source;
    }

    // Also clears up after a half-finished Open, where the context or the device may be null.
    // Sources go before buffers, which AL will not delete while attached, and the context goes
    // before its device. The handles are nulled, so a second call does nothing.
    void Close() {
        if (context) {
            Bind();
            for (const ALuint s : sources)
                alSourceStop(s);
            if (!sources.empty())
                alDeleteSources(static_cast<ALsizei>(sources.size()), sources.data());
            for (const auto& [name, b] : buffers)
                alDeleteBuffers(1, &b.id);
            if (!retired.empty())
                alDeleteBuffers(static_cast<ALsizei>(retired.size()), retired.data());
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
        context = nullptr;
        device = nullptr;
    }
};

std::unique_ptr<OpenAlOut> OpenAlOut::Open(const WarningSink& warn, const std::string& deviceName) {
    auto state = std::make_unique<State>();
    state->device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
    if (state->device) state->context = alcCreateContext(state->device, nullptr);
    // If the device did not open, the context is still null and the test stops there, without
    // trying to make it current.
    if (!state->context || alcMakeContextCurrent(state->context) != ALC_TRUE) {
        state->Close();
        if (warn) warn(NoDeviceWarning);
        return nullptr;
    }
    return std::make_unique<OpenAlOut>(Key{}, std::move(state));
}

std::unique_ptr<AudioOut> OpenAlOut::OpenOrSilent(const WarningSink& warn,
                                                  const std::string& deviceName) {
    std::unique_ptr<AudioOut> out = Open(warn, deviceName);
    if (!out) out = std::make_unique<SilentOut>();
    return out;
}

OpenAlOut::OpenAlOut(Key, std::unique_ptr<State> state) : state_(std::move(state)) {}

OpenAlOut::~OpenAlOut() {
    state_->Close();
}

VoiceId OpenAlOut::StartVoice(const AudioClip& clip, const VoiceParams& params) {
    State& s = *state_;
    s.Bind();
    const VoiceId id = ++s.lastId;
    const ALuint buffer = s.BufferFor(clip);
    const ALuint source = buffer ? s.TakeSource() : 0;
    // Recorded even with source 0, so the caller gets a valid id; the next Update drops such a
    // voice as finished.
    s.voices[id] = {source};
    if (source == 0) return id;
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(source, AL_LOOPING, params.loop ? AL_TRUE : AL_FALSE);
    alSourcef(source, AL_GAIN, GainOf(params));
    // A pitch of 0 or -1 becomes 1/64 here, though the audio system counts the position by its own
    // rate.
    alSourcef(source, AL_PITCH, std::max(params.pitch, MinPitch));
    // While paused it waits at its start (a pooled source would still read as stopped, which
    // Update takes for finished) for the resume.
    if (s.paused)
        alSourceRewind(source);
    else
        alSourcePlay(source);
    return id;
}

void OpenAlOut::UpdateVoice(VoiceId voice, const VoiceParams& params) {
    state_->Bind();
    const ALuint source = state_->SourceOf(voice);
    if (source == 0) return;
    alSourcei(source, AL_LOOPING, params.loop ? AL_TRUE : AL_FALSE);
    alSourcef(source, AL_GAIN, GainOf(params));
    alSourcef(source, AL_PITCH, std::max(params.pitch, MinPitch));
}

void OpenAlOut::StopVoice(VoiceId voice) {
    State& s = *state_;
    const auto found = s.voices.find(voice);
    // An unknown id is normal: Update may have dropped the voice when its source ran out, before
    // the caller's own clock got to the end.
    if (found == s.voices.end()) return;
    s.Bind();
    s.Release(found->second.source);
    s.voices.erase(found);
}

void OpenAlOut::Pause() {
    State& s = *state_;
    s.Bind();
    // From now on StartVoice sets voices up without playing them.
    s.paused = true;
    for (const auto& [id, voice] : s.voices) {
        ALint state = AL_STOPPED;
        if (voice.source) alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
        // Just the playing ones are paused. One that has run out stays stopped, so Resume does not
        // start it again.
        if (state == AL_PLAYING) alSourcePause(voice.source);
    }
}

void OpenAlOut::Resume() {
    State& s = *state_;
    s.Bind();
    s.paused = false;
    // Paused ones go on from where they were; ones started while paused begin.
    for (const auto& [id, voice] : s.voices) {
        ALint state = AL_STOPPED;
        if (voice.source) alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
        // AL_INITIAL is the state that the rewind in StartVoice left behind. Stopped and silent
        // voices match neither state and are left alone.
        if (state == AL_PAUSED || state == AL_INITIAL) alSourcePlay(voice.source);
    }
}

void OpenAlOut::Update(float) {
    State& s = *state_;
    s.Bind();
    for (auto it = s.voices.begin(); it != s.voices.end();) {
        ALint state = AL_STOPPED;
        if (it->second.source) alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
        // A voice without a source keeps the preset AL_STOPPED and goes as well. Paused and
        // rewound voices have other states, so they survive a long pause.
        if (state == AL_STOPPED) {
            s.Release(it->second.source);
            it = s.voices.erase(it);
        } else {
            ++it;
        }
    }
}

void OpenAlOut::SetMasterGain(float gain) {
    state_->Bind();
    state_->master = std::max(gain, 0.0f);
    // The listener's gain scales all voices together and leaves the sources' own values as they
    // are, so VoiceGain does not show it.
    alListenerf(AL_GAIN, state_->master);
}

float OpenAlOut::masterGain() const {
    return state_->master;
}

std::size_t OpenAlOut::bufferCount() const {
    // Retired buffers count too, so the number grows when a clip is replaced and falls back only
    // on closing.
    return state_->buffers.size() + state_->retired.size();
}

std::size_t OpenAlOut::liveVoiceCount() const {
    // Includes silent voices, and finished ones until the next Update or StopVoice.
    return state_->voices.size();
}

bool OpenAlOut::IsVoicePlaying(VoiceId voice) const {
    state_->Bind();
    const ALuint source = state_->SourceOf(voice);
    if (source == 0) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    // False for a paused voice too, and for one still waiting for the resume.
    return state == AL_PLAYING;
}

float OpenAlOut::SourceValue(VoiceId voice, int parameter) const {
    state_->Bind();
    const ALuint source = state_->SourceOf(voice);
    // -1 marks a voice without a source; gain, pitch and offset are not negative, so it cannot be
    // mistaken for a reading.
    if (source == 0) return -1;
    ALfloat value = -1;
    alGetSourcef(source, parameter, &value);
    return value;
}

float OpenAlOut::VoiceGain(VoiceId voice) const {
    return SourceValue(voice, AL_GAIN);
}

float OpenAlOut::VoicePitch(VoiceId voice) const {
    return SourceValue(voice, AL_PITCH);
}

float OpenAlOut::VoiceOffset(VoiceId voice) const {
    return SourceValue(voice, AL_SEC_OFFSET);
}

}  // namespace engine

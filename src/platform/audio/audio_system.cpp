#include "platform/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"

namespace engine {

AudioSystem::AudioSystem(std::unique_ptr<AudioOut> out)
    : out_(out ? std::move(out) : std::make_unique<RecordingMixer>()) {}

AudioSystem::~AudioSystem() {
    for (const Voice& v : voices_)
        out_->StopVoice(v.id);
}

void AudioSystem::Register(std::shared_ptr<const AudioClip> clip) {
    if (!clip) return;
    const std::string name = clip->name;
    if (const auto maker = makers_.find(name); maker != makers_.end()) makers_.erase(maker);
    clips_[name] = std::move(clip);
}

void AudioSystem::Register(std::string name,
                           std::function<std::shared_ptr<const AudioClip>()> make) {
    if (!make) return;
    clips_.erase(name);
    makers_[std::move(name)] = std::move(make);
}

bool AudioSystem::Has(std::string_view name) const {
    return clips_.find(name) != clips_.end() || makers_.find(name) != makers_.end();
}

std::shared_ptr<const AudioClip> AudioSystem::Find(std::string_view name) const {
    if (const auto it = clips_.find(name); it != clips_.end()) return it->second;
    const auto maker = makers_.find(name);
    if (maker == makers_.end()) return nullptr;
    std::shared_ptr<const AudioClip> clip = maker->second();
    makers_.erase(maker);
    if (clip) clips_.emplace(std::string(name), clip);
    return clip;
}

std::shared_ptr<const AudioClip> AudioSystem::Load(std::string_view name) {
    auto clip = Find(name);
    if (!clip && warnedMissing_.emplace(name).second)
        Log::Warning("audio: no clip named '" + std::string(name) + "' is registered");
    return clip;
}

namespace {

VoiceParams ParamsFor(const AudioSource& s, float volumeScale, bool oneShot) {
    return {s.volume * volumeScale, s.pitch, !oneShot && s.loop, s.mute()};
}

// How fast the clip runs through: a pitch that is not a number holds it still.
double Rate(float pitch) {
    return std::isfinite(pitch) ? std::fabs(static_cast<double>(pitch)) : 0.0;
}

}  // namespace

void AudioSystem::Start(AudioSource& owner, std::shared_ptr<const AudioClip> clip,
                        float volumeScale, bool oneShot) {
    Voice v;
    v.owner = Ref<AudioSource>(&owner);
    v.volumeScale = volumeScale;
    v.oneShot = oneShot;
    v.sent = ParamsFor(owner, volumeScale, oneShot);
    v.id = out_->StartVoice(*clip, v.sent);
    v.clip = std::move(clip);
    voices_.push_back(std::move(v));
}

void AudioSystem::PlayMain(AudioSource& owner) {
    StopMain(owner);
    if (owner.clip) Start(owner, owner.clip, 1, false);
}

void AudioSystem::PlayOneShot(AudioSource& owner, std::shared_ptr<const AudioClip> clip,
                              float volumeScale) {
    if (clip) Start(owner, std::move(clip), volumeScale, true);
}

void AudioSystem::StopWhere(bool (*match)(const Voice&, const AudioSource&),
                            const AudioSource& owner) {
    std::erase_if(voices_, [&](const Voice& v) {
        if (!match(v, owner)) return false;
        out_->StopVoice(v.id);
        return true;
    });
}

void AudioSystem::StopMain(const AudioSource& owner) {
    StopWhere([](const Voice& v, const AudioSource& o) { return !v.oneShot && v.owner == &o; },
              owner);
}

void AudioSystem::StopAll(const AudioSource& owner) {
    StopWhere([](const Voice& v, const AudioSource& o) { return v.owner == &o; }, owner);
}

bool AudioSystem::IsPlayingMain(const AudioSource& owner) const {
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](const Voice& v) { return !v.oneShot && v.owner == &owner; });
}

void AudioSystem::Push(Voice& v) {
    const VoiceParams now = ParamsFor(*v.owner, v.volumeScale, v.oneShot);
    if (now == v.sent) return;
    v.sent = now;
    out_->UpdateVoice(v.id, now);
}

void AudioSystem::Refresh(const AudioSource& owner) {
    for (Voice& v : voices_)
        if (v.owner == &owner) Push(v);
}

void AudioSystem::Update(float unscaledDelta) {
    ++updates_;
    const double dt = std::isfinite(unscaledDelta) ? std::max(0.0f, unscaledDelta) : 0.0;
    std::erase_if(voices_, [&](Voice& v) {
        // A source gone without its OnDestroy (it never woke) still takes its sounds along.
        if (!v.owner) {
            out_->StopVoice(v.id);
            return true;
        }
        Push(v);
        const double length = v.clip->length;
        v.position += dt * Rate(v.sent.pitch);
        if (v.sent.loop) {
            // Kept within one pass, so that turning the loop off lets this pass finish.
            if (length > 0 && v.position >= length) v.position = std::fmod(v.position, length);
            return false;
        }
        if (v.position < length) return false;
        out_->StopVoice(v.id);
        return true;
    });
    out_->Update(static_cast<float>(dt));
}

std::shared_ptr<const AudioClip> Audio::LoadClip(std::string_view name) {
    return Engine::Current().audio().Load(name);
}

}  // namespace engine

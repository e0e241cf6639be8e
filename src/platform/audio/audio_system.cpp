/*
 * Turns play requests into voices on the current output and times them itself: a clip ends when
 * the position kept here reaches its length, whatever the output reports. Find hands out clips
 * from three maps, of finished clips, of makers to call and of clips made on a worker. Start
 * records a voice and, if its clip is ready, starts it on the output. Update, once a frame, fills
 * in due clips, begins the voices waiting on them, sends changed settings and drops what has
 * ended. A voice with id 0 is either waiting for its clip or, with unheard set, playing out
 * silently.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"

namespace engine {

// out_ is not null from here on, since SetOut refuses a null output too; the other methods call
// through it unchecked.
AudioSystem::AudioSystem(std::unique_ptr<AudioOut> out)
    : out_(out ? std::move(out) : std::make_unique<RecordingMixer>()) {}

AudioSystem::~AudioSystem() {
    for (const Voice& v : voices_)
        if (v.id) out_->StopVoice(v.id);
}

std::unique_ptr<AudioOut> AudioSystem::SetOut(std::unique_ptr<AudioOut> out) {
    if (!out) return nullptr;
    for (const Voice& v : voices_)
        if (v.id) out_->StopVoice(v.id);
    if (paused_) out_->Resume();  // whoever plays through it next holds it when they must
    std::unique_ptr<AudioOut> old = std::exchange(out_, std::move(out));
    // The new output is held before a voice starts on it, so the loops restarted below begin held
    // as well.
    if (paused_) out_->Pause();
    for (Voice& v : voices_) {
        if (!v.id) continue;  // unheard already, or waiting for its clip: Update starts it
        // Uses the loop flag last sent, not the owner's present one. A one-pass voice keeps its
        // record and position, so IsPlayingMain stays true until the clip's length has run.
        if (v.sent.loop) {
            v.id = out_->StartVoice(*v.clip, v.sent);
        } else {
            v.id = 0;
            v.unheard = true;
        }
    }
    return old;
}

void AudioSystem::Forget(const std::string& name) {
    clips_.erase(name);
    makers_.erase(name);
    making_.erase(name);  // what is still being made is waited for and dropped
}

void AudioSystem::Register(std::shared_ptr<const AudioClip> clip) {
    if (!clip) return;
    std::string name = clip->name;
    Forget(name);
    clips_[std::move(name)] = std::move(clip);
}

void AudioSystem::Register(std::string name,
                           std::function<std::shared_ptr<const AudioClip>()> make) {
    if (!make) return;
    Forget(name);
    makers_[std::move(name)] = std::move(make);
}

void AudioSystem::RegisterMaking(std::string name, std::function<std::future<AudioClip>()> start) {
    if (!start) return;
    Forget(name);
    making_[std::move(name)].start = std::move(start);
}

AudioSystem::ClipState AudioSystem::StateOf(std::string_view name) const {
    // Looked up before clips_, because a clip being made is in both maps and would otherwise read
    // as Made.
    if (const auto m = making_.find(name); m != making_.end())
        return m->second.clip ? ClipState::Making : ClipState::ToMake;
    if (clips_.find(name) != clips_.end()) return ClipState::Made;
    if (makers_.find(name) != makers_.end()) return ClipState::ToMake;
    return ClipState::Missing;
}

bool AudioSystem::Has(std::string_view name) const {
    return StateOf(name) != ClipState::Missing;
}

std::shared_ptr<const AudioClip> AudioSystem::Find(std::string_view name) const {
    // A clip being made is found here from the second call on, so its making starts once and
    // callers share one object.
    if (const auto it = clips_.find(name); it != clips_.end()) return it->second;
    if (const auto m = making_.find(name); m != making_.end()) {
        Making& making = m->second;
        making.made = making.start();
        making.clip = std::make_shared<AudioClip>();
        making.clip->name = m->first;
        // Notes the frame count, by which Update tells whether a whole frame end has passed since.
        making.foundAt = updates_;
        clips_.emplace(m->first, making.clip);
        return making.clip;
    }
    const auto maker = makers_.find(name);
    if (maker == makers_.end()) return nullptr;
    std::shared_ptr<const AudioClip> clip = maker->second();
    // The maker runs once. It is dropped even if it gave null, after which the name counts as
    // missing.
    makers_.erase(maker);
    if (clip) clips_.emplace(std::string(name), clip);
    return clip;
}

// Compares the object, not just the name: once a name is registered again, the clip handed out
// earlier no longer counts as being made.
bool AudioSystem::Unmade(const AudioClip& clip) const {
    const auto m = making_.find(clip.name);
    return m != making_.end() && m->second.clip.get() == &clip;
}

void AudioSystem::Fill(const std::string& name) {
    const auto m = making_.find(name);
    if (m == making_.end() || !m->second.clip) return;
    if (m->second.made.valid()) {
        // Blocks until the worker is done. The result is then moved into the object already handed
        // out, so those holding the pointer see the samples without asking again.
        AudioClip made = m->second.made.get();
        made.name = name;  // the name it was handed out by
        *m->second.clip = std::move(made);
    }
    // Dropping the entry is what makes Unmade false and lets the waiting voices begin; the clip
    // itself stays in clips_.
    making_.erase(m);
}

void AudioSystem::FinishMaking() {
    // The names are copied first because Fill erases from making_, which would break a loop still
    // walking it.
    std::vector<std::string> names;
    for (const auto& [name, m] : making_)
        if (m.clip) names.push_back(name);
    for (const std::string& name : names)
        Fill(name);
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
    // A negative pitch counts by its size: at -2 a 3 second clip is over in 1.5 seconds.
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
    // A clip still being made leaves the id at 0 with unheard false, the pair by which Update
    // recognises a waiting voice.
    if (!Unmade(*clip)) v.id = out_->StartVoice(*clip, v.sent);
    v.clip = std::move(clip);
    voices_.push_back(std::move(v));
}

void AudioSystem::PlayMain(AudioSource& owner) {
    // Stopping first keeps an owner to one main voice. It also happens when the owner has no clip,
    // so Play then just silences the old one.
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
        // The output is told before the record goes, as the id is kept nowhere else here.
        if (v.id) out_->StopVoice(v.id);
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
    // A waiting voice is skipped, since Update reads the settings afresh when it starts. An
    // unheard one goes on: its pitch and loop flag still decide when it ends.
    if (!v.id && !v.unheard) return;
    const VoiceParams now = ParamsFor(*v.owner, v.volumeScale, v.oneShot);
    if (now == v.sent) return;
    v.sent = now;
    if (v.id) out_->UpdateVoice(v.id, now);
}

void AudioSystem::Refresh(const AudioSource& owner) {
    for (Voice& v : voices_)
        if (v.owner == &owner) Push(v);
}

void AudioSystem::Update(float unscaledDelta) {
    std::vector<std::string> due;
    // A clip found while updates_ is 5 is passed over by the Update that begins at 5 and filled by
    // the next, which begins at 6. Collecting the names must therefore come before the increment.
    for (const auto& [name, m] : making_)
        if (m.clip && m.foundAt < updates_) due.push_back(name);
    for (const std::string& name : due)
        Fill(name);
    ++updates_;
    // Paused, or with a delta that is negative, infinite or not a number, the frame counts as 0
    // seconds, so positions cannot run backwards or be spoiled.
    const double dt =
        paused_ || !std::isfinite(unscaledDelta) ? 0.0 : std::max(0.0f, unscaledDelta);
    std::erase_if(voices_, [&](Voice& v) {
        // A source gone without its OnDestroy (it never woke) still takes its sounds along.
        if (!v.owner) {
            if (v.id) out_->StopVoice(v.id);
            return true;
        }
        if (!v.id && !v.unheard) {
            if (Unmade(*v.clip)) return false;
            if (v.clip->length <= 0) return true;  // replaced before it was made
            // Its clip is made: it begins now, from the start, with the owner's settings.
            v.sent = ParamsFor(*v.owner, v.volumeScale, v.oneShot);
            // Its position stays 0 this frame and moves from the next Update on.
            v.id = out_->StartVoice(*v.clip, v.sent);
            return false;
        }
        Push(v);
        const double length = v.clip->length;
        // Push has just renewed sent, so a pitch changed this frame already counts. In a 2 second
        // loop at 1.9, a delta of 0.1 at pitch 3 gives 2.2, folded back to 0.2.
        v.position += dt * Rate(v.sent.pitch);
        if (v.sent.loop) {
            // Kept within one pass, so that turning the loop off lets this pass finish.
            if (length > 0 && v.position >= length) v.position = std::fmod(v.position, length);
            return false;
        }
        // A one-pass clip without length ends at its first Update, even while paused.
        if (v.position < length) return false;
        if (v.id) out_->StopVoice(v.id);
        return true;
    });
    out_->Update(static_cast<float>(dt));
}

void AudioSystem::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (paused)
        out_->Pause();
    else
        out_->Resume();
}

std::shared_ptr<const AudioClip> Audio::LoadClip(std::string_view name) {
    return Engine::Current().audio().Load(name);
}

}  // namespace engine

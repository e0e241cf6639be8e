/*
 * The first object to wake claims the shared slot; a later one only passes its references on
 * through TakeOverFrom. Start loads the clips, finds the effect source, shows the stored mute
 * choices and then listens to the switches. A player's change runs the other way, from the toggle
 * through ApplySwitch to the store and the source. The switches and the music can vanish with
 * their menu, so they are tested before use.
 */
#include "scenes/sound_manager.h"

#include "platform/audio/audio_system.h"
#include "platform/core/authoring_check.h"
#include "platform/core/engine.h"
#include "platform/core/shared_instance.h"
#include "platform/store/pref_store.h"

namespace beetle {

engine::Ref<SoundManager>& SoundManager::Instance() {
    return engine::SharedInstance<SoundManager>();
}

void SoundManager::Awake() {
    // True means this object now holds the slot; otherwise the holder takes what it lacks from
    // this one.
    if (engine::ClaimInstance(Instance(), *this)) return;
    Instance()->TakeOverFrom(*this);
}

void SoundManager::Validate(engine::AuthoringCheck& check) const {
    check.Require(openingMusicSource, "openingMusicSource");
    check.Require(openingMusicToggle, "openingMusicToggle");
    check.Require(sfxToggle, "sfxToggle");
    check.RequireCompanion(GetComponent<engine::AudioSource>() != nullptr, "AudioSource");
}

void SoundManager::Start() {
    _carSwipe = engine::Audio::LoadClip("Swipe");
    _carJump = engine::Audio::LoadClip("Jump");
    _carCrash = engine::Audio::LoadClip("Crash");
    _levelUp = engine::Audio::LoadClip("LevelUp");
    _carEngine = engine::Audio::LoadClip("CarEngine");
    _diamond = engine::Audio::LoadClip("Diamond");
    _audioSrc = GetComponent<engine::AudioSource>();
    engine::DontDestroyOnLoad(gameObject());
    ShowStored(OpeningMusicMute, openingMusicToggle.get(), openingMusicSource.get());
    ShowStored(OpeningEffectsMute, sfxToggle.get(), _audioSrc.get());
    if (openingMusicToggle) ListenTo(*openingMusicToggle, &SoundManager::OpeningMusicToggleChanged);
    if (sfxToggle) ListenTo(*sfxToggle, &SoundManager::SfxToggleChanged);
}

void SoundManager::TakeOverFrom(const SoundManager& later) {
    // A menu visited again brings switches of its own, while the first ones went with the
    // menu they stood in: without this they would show nothing stored and change nothing.
    // Switches and music that still live stay in use.
    if (!openingMusicSource && later.openingMusicSource) {
        openingMusicSource = later.openingMusicSource;
        // Before Start has run, the reference alone is enough: Start will show the stored choice
        // and add the listener itself, and adding it here too would make one change run the
        // handler twice.
        if (hasStarted()) ShowStored(OpeningMusicMute, nullptr, openingMusicSource.get());
    }
    if (!openingMusicToggle && later.openingMusicToggle) {
        openingMusicToggle = later.openingMusicToggle;
        if (hasStarted()) {
            // The source is passed as null because only the switch is new; the music was dealt
            // with above.
            ShowStored(OpeningMusicMute, openingMusicToggle.get(), nullptr);
            ListenTo(*openingMusicToggle, &SoundManager::OpeningMusicToggleChanged);
        }
    }
    if (!sfxToggle && later.sfxToggle) {
        sfxToggle = later.sfxToggle;
        if (hasStarted()) {
            ShowStored(OpeningEffectsMute, sfxToggle.get(), nullptr);
            ListenTo(*sfxToggle, &SoundManager::SfxToggleChanged);
        }
    }
}

void SoundManager::ListenTo(engine::Toggle& toggle, void (SoundManager::*changed)()) {
    // The new value is dropped because the handler reads it from the toggle itself, by way of
    // ApplySwitch.
    toggle.onValueChanged.Add(*this, [this, changed](bool) { (this->*changed)(); });
}

void SoundManager::ShowStored(const MuteSetting& setting, engine::Toggle* toggle,
                              engine::AudioSource* source) {
    const bool muted = setting.IsMuted();
    if (toggle) toggle->SetIsOnWithoutNotify(muted);
    if (source) source->SetMute(muted);
}

void SoundManager::OpeningMusicToggleChanged() {
    ApplySwitch(OpeningMusicMute, openingMusicToggle.get(), openingMusicSource.get());
}

void SoundManager::SfxToggleChanged() {
    ApplySwitch(OpeningEffectsMute, sfxToggle.get(), _audioSrc.get());
}

void SoundManager::ApplySwitch(const MuteSetting& setting, const engine::Toggle* toggle,
                               engine::AudioSource* source) {
    if (!toggle) return;
    // An on switch means muted, so the value is stored and applied without being turned round.
    const bool muted = toggle->isOn();
    setting.Store(muted);
    if (source) source->SetMute(muted);
    engine::Prefs::Save();
}

void SoundManager::PlaySound(std::string_view clip) {
    // A sound asked for before an instance exists, or before its Start has found the source, is
    // dropped silently.
    if (!Instance() || !Instance()->_audioSrc) return;
    std::shared_ptr<const engine::AudioClip> found = Instance()->ClipNamed(clip);
    if (found) Instance()->_audioSrc->PlayOneShot(std::move(found));
}

// The names repeat those loaded in Start, so a new clip needs a line in both places.
std::shared_ptr<const engine::AudioClip> SoundManager::ClipNamed(std::string_view name) const {
    if (name == "Swipe") return _carSwipe;
    if (name == "Jump") return _carJump;
    if (name == "Crash") return _carCrash;
    if (name == "LevelUp") return _levelUp;
    if (name == "CarEngine") return _carEngine;
    if (name == "Diamond") return _diamond;
    return nullptr;
}

}  // namespace beetle

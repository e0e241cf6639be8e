/*
 * Forwards playback requests to the audio system reached through the component's game object,
 * passing the component itself as the owner by which its voices are found. SetMute stores the flag
 * before calling Refresh, which reads it back from the source.
 */
#include "platform/audio/audio_source.h"

#include "platform/core/engine.h"

namespace engine {

namespace {
AudioSystem& System(const Component& c) {
    return c.gameObject().engine().audio();
}
}  // namespace

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::OnDestroy() {
    System(*this).StopAll(*this);
}

void AudioSource::Play() {
    System(*this).PlayMain(*this);
}

void AudioSource::Stop() {
    System(*this).StopMain(*this);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> shot, float volumeScale) {
    System(*this).PlayOneShot(*this, std::move(shot), volumeScale);
}

bool AudioSource::isPlaying() const {
    return System(*this).IsPlayingMain(*this);
}

void AudioSource::SetMute(bool muted) {
    mute_ = muted;
    System(*this).Refresh(*this);
}

}  // namespace engine

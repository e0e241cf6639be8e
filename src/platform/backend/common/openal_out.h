// The sound output of the desktop and the page through OpenAL: one buffer per clip, uploaded
// once as 16-bit PCM, and one source per live voice from a pool. It keeps no play positions and
// decides nothing about clip ends beyond freeing a source that has stopped by itself.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/audio_out.h"

namespace engine {

class OpenAlOut : public AudioOut {
  public:
    using WarningSink = std::function<void(std::string_view)>;
    static constexpr std::string_view NoDeviceWarning = "no audio device: the game runs silent";
    // More voices than this at once are given ids but play nothing.
    static constexpr std::size_t MaxSources = 32;

    // The default device (or the one named), with a context of its own. Null, after exactly
    // one NoDeviceWarning through warn, when neither can be had.
    static std::unique_ptr<OpenAlOut> Open(const WarningSink& warn,
                                           const std::string& deviceName = {});
    // Open, or a silent output when it gives null, so the game runs the same either way.
    static std::unique_ptr<AudioOut> OpenOrSilent(const WarningSink& warn,
                                                  const std::string& deviceName = {});

    OpenAlOut(const OpenAlOut&) = delete;
    OpenAlOut& operator=(const OpenAlOut&) = delete;
    ~OpenAlOut() override;

    VoiceId StartVoice(const AudioClip& clip, const VoiceParams& params) override;
    void UpdateVoice(VoiceId voice, const VoiceParams& params) override;
    void StopVoice(VoiceId voice) override;
    // Every voice's source paused where it is, and played on from there.
    void Pause() override;
    void Resume() override;
    // Frees the sources of voices that have finished by themselves.
    void Update(float unscaledDelta) override;

    // Scales everything heard (0 for --mute); voices go on at any gain.
    void SetMasterGain(float gain);
    float masterGain() const;

    // What the device holds, as OpenAL reports it, for tests and diagnostics.
    std::size_t bufferCount() const;
    std::size_t liveVoiceCount() const;
    bool IsVoicePlaying(VoiceId voice) const;
    float VoiceGain(VoiceId voice) const;   // -1 for a voice without a source
    float VoicePitch(VoiceId voice) const;  // -1 for a voice without a source
    // Seconds into its clip, as the source reports; -1 for a voice without a source.
    float VoiceOffset(VoiceId voice) const;

  private:
    struct State;
    // Only Open makes one, through make_unique, which needs a public constructor.
    struct Key {
        explicit Key() = default;
    };

  public:
    OpenAlOut(Key, std::unique_ptr<State> state);

  private:
    // A float of the voice's source (AL_GAIN, AL_PITCH, ...); -1 without a source.
    float SourceValue(VoiceId voice, int parameter) const;

    std::unique_ptr<State> state_;
};

}  // namespace engine

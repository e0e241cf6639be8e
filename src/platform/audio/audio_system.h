// Clips by name, and the voices that sources play through the output: the audio system keeps
// each voice's owner and play position, pushes the owner's settings to the output, ends a clip
// once its length has played and holds every voice while the game stands still. It mixes
// nothing; the output does.
#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_out.h"
#include "platform/audio/recording_mixer.h"
#include "platform/core/ref.h"

namespace engine {

class AudioSource;

class AudioSystem {
  public:
    // A RecordingMixer when no output is given.
    explicit AudioSystem(std::unique_ptr<AudioOut> out);
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;
    ~AudioSystem();

    AudioOut& out() { return *out_; }
    // Hands the voices to another output, between frames (a sound device opened after the
    // game has started): every voice stops on the old one; looping voices that play on begin
    // again on the new one, from the start of their clip, and the rest play out unheard, so a
    // sound that was meant to be over is not heard late. What the game sees of its voices
    // (which play, where they are) does not change, however late the output comes. Gives back
    // the output let go of, silent and not held, for another engine to play through (a watched
    // ride's); null when `out` is null, which changes nothing.
    std::unique_ptr<AudioOut> SetOut(std::unique_ptr<AudioOut> out);
    // The output when it is the recording one, else null.
    RecordingMixer* recorder() { return dynamic_cast<RecordingMixer*>(out_.get()); }

    // Each kind of registration replaces a clip of the same name, of whatever kind.
    void Register(std::shared_ptr<const AudioClip> clip);
    // A clip made the first time it is found, so one that is never played costs nothing (a
    // synthesised one).
    void Register(std::string name, std::function<std::shared_ptr<const AudioClip>()> make);
    // A clip made on a worker from the first time it is found, so that a scene finding it as
    // it builds waits for nothing: `start` begins the making and Find hands the clip out at
    // once, named but without samples or length. At the end of the frame after that, the
    // audio system waits for it if it must and fills it in, and the voices started on it
    // before then begin: the same frame on every machine, however long the making takes.
    // Voices waiting on a clip that is replaced before then end.
    void RegisterMaking(std::string name, std::function<std::future<AudioClip>()> start);
    // Fills in every clip being made now, waiting for each (benches, tests); the voices
    // waiting on them begin at the next Update.
    void FinishMaking();

    // ToMake: registered, not yet found; Making: found and being made.
    enum class ClipState { Missing, ToMake, Making, Made };
    // What Find would do with the name, without doing it.
    ClipState StateOf(std::string_view name) const;
    // Whether a clip of that name is registered, without making it.
    bool Has(std::string_view name) const;
    std::shared_ptr<const AudioClip> Find(std::string_view name) const;
    // Find, with one warning per missing name (a sound asked for each frame must not flood).
    std::shared_ptr<const AudioClip> Load(std::string_view name);

    // For AudioSource. The source's own clip is its main voice; one-shots come beside it.
    void PlayMain(AudioSource& owner);
    void PlayOneShot(AudioSource& owner, std::shared_ptr<const AudioClip> clip, float volumeScale);
    void StopMain(const AudioSource& owner);
    void StopAll(const AudioSource& owner);
    bool IsPlayingMain(const AudioSource& owner) const;
    // Sends the owner's settings to its voices now, rather than at the next Update.
    void Refresh(const AudioSource& owner);

    // Once a frame, at its end: the clips being made that are due are filled in and their
    // waiting voices begin, the settings changed since the last frame reach the output, the
    // clip positions move on by the unscaled delta, finished clips stop.
    void Update(float unscaledDelta);
    std::uint64_t updateCount() const { return updates_; }
    // Holds every voice where it is, or lets them all go on from there (the output is told at
    // once, and only of a change); while held no clip moves toward its end, and voices
    // started meanwhile begin held.
    void SetPaused(bool paused);
    bool paused() const { return paused_; }
    std::size_t voiceCount() const { return voices_.size(); }

  private:
    struct Voice {
        VoiceId id = 0;        // 0 while its clip is being made, or while unheard
        bool unheard = false;  // started on an output since replaced; it plays out silently
        Ref<AudioSource> owner;
        std::shared_ptr<const AudioClip> clip;
        float volumeScale = 1;
        bool oneShot = false;
        VoiceParams sent;
        double position = 0;  // seconds into the clip
    };
    void Start(AudioSource& owner, std::shared_ptr<const AudioClip> clip, float volumeScale,
               bool oneShot);
    void Push(Voice& v);
    void StopWhere(bool (*match)(const Voice&, const AudioSource&), const AudioSource& owner);
    // A clip handed out before it was made, and not yet filled in.
    bool Unmade(const AudioClip& clip) const;
    void Fill(const std::string& name);
    void Forget(const std::string& name);

    struct Making {
        std::function<std::future<AudioClip>()> start;
        std::future<AudioClip> made;
        std::shared_ptr<AudioClip> clip;  // handed out; null until first found
        std::uint64_t foundAt = 0;        // updates_ then
    };

    std::unique_ptr<AudioOut> out_;
    // Finding a clip registered to be made makes it: the clip is kept as if registered.
    mutable std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
    mutable std::map<std::string, std::function<std::shared_ptr<const AudioClip>()>, std::less<>>
        makers_;
    mutable std::map<std::string, Making, std::less<>> making_;
    std::set<std::string, std::less<>> warnedMissing_;
    std::vector<Voice> voices_;
    std::uint64_t updates_ = 0;
    bool paused_ = false;
};

// The facade game code loads clips through.
struct Audio {
    // The registered clip, or null after a warning naming it.
    static std::shared_ptr<const AudioClip> LoadClip(std::string_view name);
};

}  // namespace engine

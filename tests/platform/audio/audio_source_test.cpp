// Sources: the clip plays its length at its pitch in unscaled time, loops until stopped,
// restarts on Play; one-shots overlap; mute, pitch and volume reach the mixer; a destroyed
// source leaves no voice behind and a copy shares none.
#include <gtest/gtest.h>

#include <cmath>

#include "audio_fixture.h"

namespace {

using engine::AudioSource;
using engine::MixerEvent;
using testing_support::AudioTest;
using testing_support::FrameStep;

TEST_F(AudioTest, TheClipPlaysItsLengthAtItsPitchInUnscaledTime) {
    struct Case {
        float pitch;
        float timeScale;
        double endsAfter;  // seconds of real time
    };
    // A negative pitch takes as long as the same pitch forwards, and neither time scale 0 nor 0.2
    // stretches the half second. Pitch 2 halves it to 0.25 s, pitch 0.5 doubles it to 1 s.
    const Case cases[] = {{1, 1, 0.5}, {2, 1, 0.25},   {0.5f, 1, 1.0},
                          {1, 0, 0.5}, {1, 0.2f, 0.5}, {-1, 1, 0.5}};
    const auto clip = Clip("engine", 0.5f);
    for (const Case& c : cases) {
        engine::Time::SetTimeScale(c.timeScale);
        AudioSource& s = Source(clip);
        s.pitch = c.pitch;
        s.Play();
        EXPECT_TRUE(s.isPlaying());
        // Brackets the end within three frames: at 60 frames a second a half-second clip ends at
        // frame 30, so it is checked at frame 28 and again at frame 31.
        Seconds(c.endsAfter - 2 * FrameStep);
        EXPECT_TRUE(s.isPlaying()) << "pitch " << c.pitch << ", time scale " << c.timeScale;
        EXPECT_EQ(mixer().LiveCount("engine"), 1);
        Frames(3);
        EXPECT_FALSE(s.isPlaying()) << "pitch " << c.pitch << ", time scale " << c.timeScale;
        EXPECT_EQ(mixer().LiveCount("engine"), 0) << mixer().Transcript();
        engine::Destroy(s.gameObject());
    }
    // The events pile up over the whole loop, so six cases give six starts and six stops.
    // Destroying a source whose clip has run out must not add another stop.
    EXPECT_EQ(mixer().Count(MixerEvent::Kind::Start), static_cast<int>(std::size(cases)));
    EXPECT_EQ(mixer().Count(MixerEvent::Kind::Stop), static_cast<int>(std::size(cases)));
}

TEST_F(AudioTest, ALoopPlaysUntilStoppedAndUnloopedFinishesItsPass) {
    AudioSource& s = Source(Clip("music", 0.2f));
    s.loop = true;
    s.Play();
    Seconds(1.05);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_TRUE(mixer().live().begin()->second.params.loop);
    s.loop = false;  // 0.05 s into a pass: 0.15 s are left
    // Six frames leave about 0.05 s of the pass, and six more run beyond its end. Ending at once
    // when loop is cleared, or measuring the 0.2 s from the first start, would fail the first
    // check.
    Seconds(0.1);
    EXPECT_TRUE(s.isPlaying());
    Seconds(0.1);
    EXPECT_FALSE(s.isPlaying());

    s.loop = true;
    s.Play();
    Seconds(2);
    // No frame runs between the stop and the checks, so the voice has to leave the mixer within
    // the call itself.
    s.Stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(mixer().live().empty());
}

TEST_F(AudioTest, PlayRestartsTheClipAndWithoutOneDoesNothing) {
    AudioSource& s = Source(Clip("horn", 0.5f));
    s.Play();
    Seconds(0.4);
    // The old voice is replaced, not joined by a second one. After another 0.4 s the first start
    // lies 0.8 s back, so only a length counted from the restart keeps the source playing.
    s.Play();
    EXPECT_EQ(mixer().LiveCount("horn"), 1);
    Seconds(0.4);
    EXPECT_TRUE(s.isPlaying()) << "the restart plays the whole length again";
    Seconds(0.15);
    EXPECT_FALSE(s.isPlaying());

    AudioSource& silent = Source(nullptr, "silent");
    silent.Play();
    silent.PlayOneShot(nullptr);
    EXPECT_FALSE(silent.isPlaying());
    // This counts the voices of both sources, so the finished horn must be gone as well.
    EXPECT_EQ(audio().voiceCount(), 0u);
}

TEST_F(AudioTest, OneShotsOverlapEachOtherAndTheClip) {
    const auto coin = Clip("coin", 0.3f);
    AudioSource& s = Source(Clip("music", 10));
    s.volume = 0.8f;
    s.PlayOneShot(coin);
    EXPECT_FALSE(s.isPlaying()) << "a one-shot is not the source's clip";
    s.Play();
    Seconds(0.1);
    // The scale given here multiplies the source's volume: 0.8 * 0.5 = 0.4.
    s.PlayOneShot(coin, 0.5f);
    EXPECT_EQ(mixer().LiveCount("coin"), 2);
    EXPECT_EQ(mixer().LiveCount("music"), 1);
    EXPECT_FLOAT_EQ(mixer().events().back().params.volume, 0.4f);
    EXPECT_FALSE(mixer().events().back().params.loop);

    s.Play();  // a restart of the clip leaves the one-shots alone
    s.Stop();  // and so does a stop
    EXPECT_EQ(mixer().LiveCount("coin"), 2);
    EXPECT_EQ(mixer().LiveCount("music"), 0);
    // The coins began 0.1 s apart and last 0.3 s each. This brings the clock to 0.35 s, between
    // their ends at 0.3 s and 0.4 s.
    Seconds(0.25);
    EXPECT_EQ(mixer().LiveCount("coin"), 1) << "the first ends first";
    Seconds(0.1);
    EXPECT_EQ(mixer().LiveCount("coin"), 0);
}

TEST_F(AudioTest, MuteSilencesEverythingAtOnceButTheSoundsGoOn) {
    AudioSource& s = Source(Clip("engine", 0.5f));
    s.Play();
    s.PlayOneShot(Clip("coin", 0.5f));
    // Muting goes through a call, so it can reach the mixer without waiting for a frame, unlike a
    // change to the volume or pitch fields.
    s.SetMute(true);
    ASSERT_EQ(mixer().live().size(), 2u);
    for (const auto& [id, v] : mixer().live())
        EXPECT_TRUE(v.params.mute) << v.clip << " is muted before any frame";
    EXPECT_TRUE(s.isPlaying());
    Seconds(0.55);
    EXPECT_FALSE(s.isPlaying()) << "muted sound keeps its time";
    EXPECT_TRUE(mixer().live().empty());

    s.Play();
    EXPECT_TRUE(mixer().events().back().params.mute) << "a muted source starts muted";
    s.SetMute(false);
    EXPECT_FALSE(mixer().live().begin()->second.params.mute);
}

TEST_F(AudioTest, PitchAndVolumeChangesReachWhatPlays) {
    AudioSource& s = Source(Clip("engine", 1));
    s.loop = true;
    s.Play();
    s.PlayOneShot(Clip("coin", 5), 0.5f);
    Frames(1);
    // Plain fields tell nobody that they changed; the new values are picked up in the next frame.
    // The coin keeps its own scale of 0.5, so its volume becomes 0.6 * 0.5 = 0.3.
    s.pitch = 1.5f;
    s.volume = 0.6f;
    Frames(1);
    for (const auto& [id, v] : mixer().live()) {
        EXPECT_FLOAT_EQ(v.params.pitch, 1.5f) << v.clip;
        EXPECT_FLOAT_EQ(v.params.volume, v.clip == "coin" ? 0.3f : 0.6f) << v.clip;
    }
    const int updates = mixer().Count(MixerEvent::Kind::Update);
    // One update for each of the two voices, though two settings changed: both travel together.
    EXPECT_EQ(updates, 2);
    Frames(5);
    EXPECT_EQ(mixer().Count(MixerEvent::Kind::Update), updates) << "nothing changed, nothing sent";
}

TEST_F(AudioTest, ADestroyedSourceStopsItsVoices) {
    AudioSource& s = Source(Clip("music", 10));
    s.loop = true;
    s.Play();
    s.PlayOneShot(Clip("coin", 5));
    engine::Destroy(s.gameObject());
    // Destruction takes effect in the frame, and neither sound could have ended by itself so soon.
    Step(1);
    EXPECT_TRUE(mixer().live().empty()) << mixer().Transcript();

    // One that never woke (its object inactive) gets no OnDestroy; its sounds stop all the same.
    auto& asleep = Make("asleep");
    // Switched off before the component is added, so that the source never wakes.
    asleep.SetActive(false);
    auto& quiet = asleep.AddComponent<AudioSource>();
    quiet.clip = audio().Find("music");
    quiet.Play();
    engine::Destroy(asleep);
    // Frames guarantees an audio update even where the engine's own frame does not make one.
    Frames(1);
    EXPECT_TRUE(mixer().live().empty()) << mixer().Transcript();
    EXPECT_EQ(audio().voiceCount(), 0u);
}

TEST_F(AudioTest, ACopySharesNoVoiceWithTheOriginal) {
    AudioSource& original = Source(Clip("music", 10));
    original.volume = 0.25f;
    original.Play();
    auto& copyObject = engine::Instantiate(original.gameObject());
    AudioSource& copy = *copyObject.GetComponent<AudioSource>();
    EXPECT_FLOAT_EQ(copy.volume, 0.25f);
    EXPECT_EQ(copy.clip, original.clip);
    EXPECT_FALSE(copy.isPlaying());
    copy.Play();
    // Had the copy taken over the original's voice, this stop would silence the original.
    // Destroying the copy below checks the same for its clean-up.
    copy.Stop();
    EXPECT_TRUE(original.isPlaying());
    engine::Destroy(copyObject);
    Frames(1);
    EXPECT_TRUE(original.isPlaying());
    EXPECT_EQ(mixer().LiveCount("music"), 1);
}

TEST_F(AudioTest, PlayOnAwakeStartsWithTheSettingsOfTheScene) {
    const auto clip = Clip("music", 10);
    // Waking is held back until EndBuild, so fields set after AddComponent still count. Otherwise
    // the source would wake before it had its clip, playOnAwake or volume.
    engine().BeginBuild();
    auto& s = Make("radio").AddComponent<AudioSource>();
    s.clip = clip;
    s.playOnAwake = true;
    s.volume = 0.5f;
    EXPECT_FALSE(s.isPlaying());
    engine().EndBuild();
    EXPECT_TRUE(s.isPlaying());
    EXPECT_FLOAT_EQ(mixer().events().back().params.volume, 0.5f);
}

}  // namespace

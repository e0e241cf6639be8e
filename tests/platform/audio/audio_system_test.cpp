// Clips by name and the recording mixer: a missing clip warns once by name, a clip registered
// to be made is made when first found, one made on a worker is handed out at once and filled
// in at the end of the next frame, the voices waiting on it beginning then, a pause holds every
// voice where it is, and the mixer's transcript says what played, when and how.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "audio_fixture.h"

namespace {

using engine::AudioClip;
using engine::LogLevel;
using engine::MixerEvent;
using testing_support::AudioTest;
using testing_support::FrameStep;
using State = engine::AudioSystem::ClipState;

// A clip of that length, as a worker would make it; 22050 samples a second of silence.
AudioClip Made(const char* name, float seconds) {
    AudioClip clip;
    clip.name = name;
    clip.sampleRate = 22050;
    clip.length = seconds;
    clip.samples.assign(static_cast<std::size_t>(seconds * 22050), 0);
    return clip;
}

// A making that is done at once, and one that takes a while on a thread of its own.
std::future<AudioClip> Ready(AudioClip clip) {
    std::promise<AudioClip> done;
    done.set_value(std::move(clip));
    return done.get_future();
}
std::future<AudioClip> Slow(AudioClip clip) {
    return std::async(std::launch::async, [clip = std::move(clip)] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return clip;
    });
}

TEST_F(AudioTest, ClipsAreFoundByNameAndAMissingOneWarnsOnce) {
    const auto coin = Clip("coin", 0.3f);
    EXPECT_EQ(engine::Audio::LoadClip("coin"), coin);
    EXPECT_EQ(engine().log().Count(LogLevel::Warning), 0);

    EXPECT_EQ(engine::Audio::LoadClip("crash"), nullptr);
    EXPECT_EQ(engine::Audio::LoadClip("crash"), nullptr);
    EXPECT_EQ(engine().log().Count(LogLevel::Warning), 1);
    EXPECT_TRUE(engine().log().Contains("'crash'", LogLevel::Warning));
    EXPECT_EQ(audio().Find("crash"), nullptr) << "Find itself stays quiet";
    EXPECT_EQ(engine().log().Count(LogLevel::Warning), 1);

    const auto louder = Clip("coin", 0.4f);
    EXPECT_EQ(audio().Find("coin"), louder) << "a clip of the same name replaces the first";
}

TEST_F(AudioTest, AClipToBeMadeIsMadeOnceWhenFirstFoundAndNeverIfNobodyAsks) {
    int made = 0;
    const auto maker = [&made](const char* name) {
        return [&made, name] {
            ++made;
            auto clip = std::make_shared<engine::AudioClip>();
            clip->name = name;
            clip->length = 1;
            return std::shared_ptr<const engine::AudioClip>(clip);
        };
    };
    audio().Register("music", maker("music"));
    audio().Register("hum", maker("hum"));
    EXPECT_TRUE(audio().Has("music"));
    EXPECT_FALSE(audio().Has("crash"));
    EXPECT_EQ(made, 0) << "registering makes nothing, nor does asking whether it is there";

    const auto hum = engine::Audio::LoadClip("hum");
    ASSERT_TRUE(hum);
    EXPECT_EQ(hum->name, "hum");
    EXPECT_EQ(audio().Find("hum"), hum) << "made once, then kept";
    EXPECT_EQ(made, 1) << "the music nobody asked for was never made";
    EXPECT_EQ(engine().log().Count(LogLevel::Warning), 0);

    // Either kind of registration replaces the other.
    const auto plain = Clip("music", 2);
    EXPECT_EQ(audio().Find("music"), plain);
    audio().Register("hum", maker("hum"));
    EXPECT_NE(audio().Find("hum"), hum);
    EXPECT_EQ(made, 2);
}

class MadeOnAWorker : public AudioTest, public testing::WithParamInterface<bool> {};

TEST_P(MadeOnAWorker, IsHandedOutAtOnceAndBeginsAtTheEndOfTheNextFrameHoweverFastItIsMade) {
    const bool slow = GetParam();
    int started = 0;
    audio().RegisterMaking("music", [&] {
        ++started;
        return slow ? Slow(Made("music", 0.5f)) : Ready(Made("music", 0.5f));
    });
    EXPECT_TRUE(audio().Has("music"));
    EXPECT_EQ(audio().StateOf("music"), State::ToMake);
    EXPECT_EQ(started, 0) << "nothing is made before it is found";

    // Found and played as a scene builds in its first frame: nothing waits for it.
    const auto music = audio().Find("music");
    ASSERT_TRUE(music);
    EXPECT_EQ(music->name, "music");
    EXPECT_TRUE(music->samples.empty());
    EXPECT_EQ(audio().StateOf("music"), State::Making);
    engine::AudioSource& s = Source(music);
    s.Play();
    s.PlayOneShot(audio().Find("music"), 0.5f);
    EXPECT_TRUE(s.isPlaying()) << "told to play, it plays once it can";
    Frames(1);
    EXPECT_EQ(mixer().Count(MixerEvent::Kind::Start), 0) << mixer().Transcript();
    EXPECT_TRUE(music->samples.empty());

    Frames(1);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(audio().StateOf("music"), State::Made);
    EXPECT_EQ(audio().Find("music"), music) << "the clip handed out is the one filled in";
    EXPECT_FLOAT_EQ(music->length, 0.5f);
    EXPECT_EQ(music->samples.size(), 11025u);
    EXPECT_EQ(mixer().LiveCount("music"), 2) << mixer().Transcript();
    EXPECT_NEAR(mixer().events().front().time, FrameStep, 1e-6) << "both begin at frame two's end";
    // Its length counts from when it began.
    Seconds(0.5 - 2 * FrameStep);
    EXPECT_TRUE(s.isPlaying());
    Frames(3);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(mixer().LiveCount("music"), 0);
}

INSTANTIATE_TEST_SUITE_P(Makings, MadeOnAWorker, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& i) {
                             return i.param ? "Slow" : "Quick";
                         });

TEST_F(AudioTest, AVoiceStoppedOrAClipReplacedBeforeItIsMadeNeverBegins) {
    audio().RegisterMaking("hum", [] { return Slow(Made("hum", 1)); });
    audio().RegisterMaking("horn", [] { return Ready(Made("horn", 1)); });
    engine::AudioSource& hum = Source(audio().Find("hum"), "hum");
    engine::AudioSource& horn = Source(audio().Find("horn"), "horn");
    hum.loop = true;
    hum.Play();
    horn.Play();
    hum.Stop();
    EXPECT_FALSE(hum.isPlaying());
    audio().Register(std::make_shared<const AudioClip>(Made("horn", 2)));
    Frames(3);
    EXPECT_TRUE(mixer().events().empty()) << mixer().Transcript();
    EXPECT_FALSE(horn.isPlaying());
    EXPECT_TRUE(hum.clip->samples.size() > 0) << "the hum was still filled in";
    EXPECT_NE(audio().Find("horn"), horn.clip) << "the replacement is what is found now";
}

TEST_F(AudioTest, FinishingTheMakingFillsInWhatWasFoundAndLeavesTheRest) {
    int started = 0;
    audio().RegisterMaking("hum", [&] {
        ++started;
        return Slow(Made("hum", 1));
    });
    audio().RegisterMaking("bell", [&] {
        ++started;
        return Ready(Made("bell", 1));
    });
    const auto hum = audio().Find("hum");
    audio().FinishMaking();
    EXPECT_FALSE(hum->samples.empty());
    EXPECT_EQ(audio().StateOf("hum"), State::Made);
    EXPECT_EQ(audio().StateOf("bell"), State::ToMake);
    EXPECT_EQ(started, 1);
}

TEST_F(AudioTest, TheMixerWritesDownWhatPlayedWhenAndHow) {
    engine::AudioSource& s = Source(Clip("horn", 0.25f));
    s.volume = 0.5f;
    s.Play();
    s.SetMute(true);
    Seconds(0.5);
    const auto& events = mixer().events();
    ASSERT_EQ(events.size(), 3u) << mixer().Transcript();
    EXPECT_EQ(events[0].ToString(), "0.000 start #1 horn volume=0.5 pitch=1");
    EXPECT_EQ(events[1].ToString(), "0.000 update #1 horn volume=0.5 pitch=1 mute");
    EXPECT_EQ(events[2].kind, MixerEvent::Kind::Stop);
    EXPECT_EQ(events[2].clip, "horn");
    EXPECT_NEAR(events[2].time, 0.25, 1.5 / 60) << "stopped once its length had played";
    EXPECT_NEAR(mixer().time(), 0.5, 1e-3);
    EXPECT_TRUE(mixer().live().empty());
}

// The engine holds the sound while the game stands still (an outside screen covers it): here
// the audio system is driven by hand, as the engine's frame would drive it.
TEST_F(AudioTest, APauseHoldsEveryVoiceWhereItIsAndNoClipRunsOutMeanwhile) {
    engine::AudioSource& horn = Source(Clip("horn", 0.5f));
    engine::AudioSource& bells = Source(Clip("bells", 0.2f), "bells");
    bells.loop = true;
    horn.Play();
    bells.Play();
    audio().Update(0.25f);
    audio().SetPaused(true);
    audio().SetPaused(true);  // told again: nothing new
    EXPECT_TRUE(audio().paused());
    EXPECT_TRUE(mixer().paused());
    for (int i = 0; i < 10; ++i)
        audio().Update(0.25f);
    EXPECT_TRUE(horn.isPlaying()) << "its end waits while it is held";
    horn.PlayOneShot(audio().Find("bells"));
    EXPECT_EQ(mixer().LiveCount("bells"), 2) << "a voice started meanwhile is there, held";
    EXPECT_EQ(mixer().Count(MixerEvent::Kind::Stop), 0) << mixer().Transcript();
    EXPECT_NEAR(mixer().time(), 0.25, 1e-6) << "nothing played while held";

    audio().SetPaused(false);
    EXPECT_FALSE(mixer().paused());
    audio().Update(0.2f);
    EXPECT_TRUE(horn.isPlaying());
    audio().Update(0.1f);
    EXPECT_FALSE(horn.isPlaying()) << "half a second of play in all";
    EXPECT_TRUE(bells.isPlaying());
    EXPECT_EQ(mixer().Count(MixerEvent::Kind::Pause), 1);
    EXPECT_EQ(mixer().Count(MixerEvent::Kind::Resume), 1);
    std::vector<std::string> lines;
    for (const MixerEvent& e : mixer().events())
        if (e.kind == MixerEvent::Kind::Pause || e.kind == MixerEvent::Kind::Resume)
            lines.push_back(e.ToString());
    EXPECT_EQ(lines, (std::vector<std::string>{"0.250 pause", "0.250 resume"}));
}

}  // namespace

// Clips by name and the recording mixer: a missing clip warns once by name, a clip registered
// to be made is made when first found, and the mixer's transcript says what played, when and
// how.
#include <gtest/gtest.h>

#include "audio_fixture.h"

namespace {

using engine::LogLevel;
using engine::MixerEvent;
using testing_support::AudioTest;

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

}  // namespace

// Clips by name and the recording mixer: a missing clip warns once by name, and the mixer's
// transcript says what played, when and how.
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

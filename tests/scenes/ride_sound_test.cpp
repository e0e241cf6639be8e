// The authored ride's sound as a player hears it: the ride music loops from the start and the
// engine hum climbs in pitch with the car; the stored choices mute the music, or the effects
// and the hum; switching the effects off mid-ride silences later effects but not the running
// hum, and the next ride's hum starts silent.
#include <gtest/gtest.h>

#include <string>

#include "content/game_scenes.h"
#include "ride/ride_fixture.h"
#include "scenes/effect_mute_toggle.h"
#include "scenes/sound_fixture.h"

namespace {

using beetle::BeetleController;
using beetle::CarEngineAudio;
using beetle::DynamicSoundManager;

class RideSoundTest : public testing_support::EngineTest {
  protected:
    RideSoundTest() {
        engine::Prefs::SetInt("tutorialShown", 1);
        beetle::RegisterGameScenes(engine());
    }
    ~RideSoundTest() override { engine_.reset(); }
    // The ride's first two frames: its clips, made on workers from when the scene found them,
    // are filled in and begin at the end of the second.
    void Ride() {
        engine().LoadScene(beetle::MainSceneName);
        Step(2);
        ASSERT_TRUE(BeetleController::Instance());
        ASSERT_TRUE(CarEngineAudio::Instance());
        ASSERT_TRUE(DynamicSoundManager::Instance());
    }
    engine::AudioSource& hum() { return *CarEngineAudio::Instance()->engineSource; }
    // The mute flag of the one live voice of this clip.
    bool VoiceMuted(const std::string& clip) {
        const engine::RecordingMixer& mixer = *engine().audio().recorder();
        EXPECT_EQ(mixer.LiveCount(clip), 1) << clip << "\n" << mixer.Transcript();
        for (const auto& [id, voice] : mixer.live())
            if (voice.clip == clip) return voice.params.mute;
        return false;
    }
};

TEST_F(RideSoundTest, TheMusicLoopsAndTheHumClimbsWithTheCar) {
    Ride();
    EXPECT_FALSE(VoiceMuted("RideMusic"));
    EXPECT_FALSE(VoiceMuted("CarEngine"));
    EXPECT_TRUE(DynamicSoundManager::Instance()->musicSource->loop);
    EXPECT_EQ(DynamicSoundManager::Instance()->musicSource->clip->name, "RideMusic");
    const float start = hum().pitch;
    EXPECT_LT(start, 1.25f);
    float highest = start;
    for (int frame = 0; frame < 6 * 60; ++frame) {
        Step(1);
        const float pitch = hum().pitch;
        ASSERT_FLOAT_EQ(pitch, CarEngineAudio::PitchFor(
                                   BeetleController::Instance()->GetNormalizedBeetleSpeed()))
            << "frame " << frame;
        ASSERT_GE(pitch, 1.2f);
        ASSERT_LE(pitch, 2.2f);
        highest = std::max(highest, pitch);
    }
    EXPECT_GT(highest, 2.15f) << "the hum reaches its top with the car";
    const auto& live = engine().audio().recorder()->live();
    for (const auto& [id, voice] : live)
        if (voice.clip == "CarEngine") {
            EXPECT_FLOAT_EQ(voice.params.pitch, hum().pitch);
        }
}

TEST_F(RideSoundTest, StoredChoicesMuteTheMusicOrTheEffectsWithTheHum) {
    struct Case {
        int music;
        int sfx;
        bool musicMuted;
        bool effectsMuted;
    };
    const Case cases[] = {{1, 0, true, false}, {0, 1, false, true}, {3, 2, false, false}};
    for (const Case& c : cases) {
        Recreate({});
        engine::Prefs::SetInt("tutorialShown", 1);
        engine::Prefs::SetInt("musicMuteState", c.music);
        engine::Prefs::SetInt("sfxMuteState", c.sfx);
        beetle::RegisterGameScenes(engine());
        Ride();
        Step(1);
        const std::string what = std::to_string(c.music) + ", " + std::to_string(c.sfx);
        EXPECT_EQ(VoiceMuted("RideMusic"), c.musicMuted) << what;
        EXPECT_EQ(VoiceMuted("CarEngine"), c.effectsMuted) << what;
        EXPECT_EQ(DynamicSoundManager::Instance()->IsSfxMuted(), c.effectsMuted) << what;
    }
}

TEST_F(RideSoundTest, EffectsSwitchedOffMidRideSpareTheHumUntilTheNextRide) {
    Ride();
    engine().BeginBuild();
    engine::GameObject& go = scene().CreateObject("EffectsSwitch");
    auto& toggle = go.AddComponent<engine::Toggle>();
    go.AddComponent<beetle::EffectMuteToggle>();
    engine().EndBuild();
    StepSeconds(0.5);
    toggle.Set(true);
    ASSERT_TRUE(BeetleController::Instance()->IsGrounded());
    BeetleController::Instance()->Jump();
    Step(1);
    EXPECT_TRUE(VoiceMuted("Jump")) << "a later effect is silent";
    EXPECT_FALSE(VoiceMuted("CarEngine")) << "the running hum is not";

    Ride();
    Step(1);
    EXPECT_TRUE(hum().mute());
    EXPECT_TRUE(VoiceMuted("CarEngine")) << "the next ride's hum starts silent";
    EXPECT_FALSE(VoiceMuted("RideMusic"));
}

}  // namespace

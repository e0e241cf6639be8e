// The engine hum against the ride's car: its pitch is 1.2 at standstill, 2.2 at top speed and
// never leaves that range, whatever the speed; it follows the car frame by frame while heard
// and keeps its last value while muted or stopped; it takes the effects' mute state from the
// scene's sound manager at its start and no later; it finds its source on its own object.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "ride/ride_fixture.h"
#include "scenes/car_engine_audio.h"
#include "support/manager_parts.h"

namespace {

using beetle::CarEngineAudio;

// Each expected pitch is written as a plain number, not worked out from the class's own constants,
// so a change to the range shows up here.
TEST(CarEnginePitch, StaysBetweenStandstillAndTopSpeedPitch) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float normalizedSpeed;
        float pitch;
    };
    // Between 0 and 1 the pitch is 1.2 plus the speed, since the range is exactly 1 wide: 0.25
    // gives 1.45. Anything outside is held at the nearer end, infinities included. NaN compares
    // false with everything, so a plain clamp could let it through; it has to come out as the
    // standstill pitch.
    const std::vector<Case> cases{
        {0, 1.2f},    {0.25f, 1.45f}, {0.5f, 1.7f},
        {1, 2.2f},    {-0.5f, 1.2f},  {-inf, 1.2f},
        {1.5f, 2.2f}, {inf, 2.2f},    {std::numeric_limits<float>::quiet_NaN(), 1.2f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(CarEngineAudio::PitchFor(c.normalizedSpeed), c.pitch) << c.normalizedSpeed;
    EXPECT_FLOAT_EQ(CarEngineAudio::MinPitch, 1.2f);
    EXPECT_FLOAT_EQ(CarEngineAudio::MaxPitch, 2.2f);
}

class CarEngineAudioTest : public ride_testing::RideTest {
  protected:
    // Both helpers dereference what the ride's build sets up, so call them only after BuildRide().
    engine::AudioSource& hum() { return *engineAudio->engineSource; }
    beetle::DynamicSoundManager& sound() { return *beetle::DynamicSoundManager::Instance(); }
};

TEST_F(CarEngineAudioTest, PitchFollowsTheCarsSpeedAndNeverLeavesItsRange) {
    BuildRide();
    ASSERT_TRUE(hum().isPlaying());
    struct Case {
        float speed;
        float pitch;
    };
    // Top speed is 55, so 27.5 is half of it and gives 1.2 + 0.5 = 1.7, while 4 gives 1.2 + 4/55,
    // about 1.27. The 80 and -10 lie beyond the ends and must give the end pitches.
    const std::vector<Case> cases{{0, 1.2f},  {27.5f, 1.7f}, {55, 2.2f},
                                  {80, 2.2f}, {-10, 1.2f},   {4, 1.2f + 4.0f / 55}};
    for (const Case& c : cases) {
        HoldSpeed(c.speed);
        Step(1);
        EXPECT_FLOAT_EQ(hum().pitch, c.pitch) << "at speed " << c.speed;
    }
}

TEST_F(CarEngineAudioTest, RisesFrameByFrameAsTheCarClimbsToTopSpeed) {
    BuildRide();
    float last = hum().pitch;
    EXPECT_LT(last, 1.25f) << "a ride starts near standstill";
    // These 360 frames have to be enough for the car to reach top speed, because the check after
    // the loop wants the full 2.2.
    for (int frame = 0; frame < 6 * 60; ++frame) {
        Step(1);
        const float pitch = hum().pitch;
        // The speed is read after the step, so a hum that used the previous frame's speed would
        // fail here while the car is still gaining.
        EXPECT_FLOAT_EQ(pitch, CarEngineAudio::PitchFor(controller->GetNormalizedBeetleSpeed()))
            << "the same frame's speed, frame " << frame;
        // Equal is allowed because the pitch stays flat once top speed is reached.
        EXPECT_GE(pitch, last) << "frame " << frame;
        last = pitch;
    }
    EXPECT_FLOAT_EQ(last, 2.2f);
    // A crash throws the car back to a crawl, and the hum with it.
    controller->Crashed();
    // The hum reads the speed only when a frame runs. A pitch under 1.35 means less than 0.15 of
    // top speed, that is below 8.25 of 55.
    Step(1);
    EXPECT_LT(hum().pitch, 1.35f);
}

TEST_F(CarEngineAudioTest, TakesTheEffectsMuteStateAtItsStart) {
    const std::vector<std::pair<int, bool>> stored{{1, true}, {0, false}, {2, false}, {-1, false}};
    for (const auto& [value, muted] : stored) {
        // The mute state is taken once, at the start, so each stored value needs a new engine and
        // has to be in the store before the ride is built.
        Recreate({});
        engine::Prefs::SetInt("sfxMuteState", value);
        BuildRide();
        EXPECT_EQ(hum().mute(), muted) << value;
        EXPECT_EQ(sound().IsSfxMuted(), muted) << value;
        EXPECT_TRUE(hum().isPlaying()) << "a muted hum runs on unheard";
    }
}

TEST_F(CarEngineAudioTest, TakesTheStoredStateEvenWhenAuthoredBeforeTheSoundManager) {
    engine::Prefs::SetInt("sfxMuteState", 1);
    engine().BeginBuild();
    // The hum is created before the sound manager on purpose: the order of objects in the scene
    // must not decide whether the stored mute reaches it. This local also hides the fixture's
    // hum().
    engine::GameObject& hum = Make("Hum");
    auto& audio = hum.AddComponent<CarEngineAudio>();
    audio.engineSource = &hum.AddComponent<engine::AudioSource>();
    audio.engineSource->clip = Clip("engine");
    engine::GameObject& sound = Make("Sound");
    sound.AddComponent<beetle::DynamicSoundManager>().effectSource =
        &sound.AddComponent<engine::AudioSource>();
    engine().EndBuild();
    Step(1);
    EXPECT_TRUE(audio.engineSource->mute()) << "the sound manager reads the store first";
}

TEST_F(CarEngineAudioTest, LaterEffectsSwitchingDoesNotReachTheRunningHum) {
    BuildRide();
    // The hum has already copied its mute state by now. Ten frames give it time to show whether it
    // looks at the manager again.
    sound().SetEffectMute(true);
    Step(10);
    EXPECT_FALSE(hum().mute());
    // An unmuted flag alone could belong to a hum that has frozen, so the pitch is checked to move
    // as well.
    HoldSpeed(55);
    Step(1);
    EXPECT_FLOAT_EQ(hum().pitch, 2.2f) << "the heard hum still follows the car";
}

TEST_F(CarEngineAudioTest, AMutedOrStoppedHumKeepsItsLastPitch) {
    engine::Prefs::SetInt("sfxMuteState", 1);
    BuildRide();
    // The start pitch is remembered instead of assumed, as only its range is fixed. Had the muted
    // hum followed the car, five frames at 55 would have taken it to 2.2.
    const float atStart = hum().pitch;
    EXPECT_GE(atStart, 1.2f);
    EXPECT_LE(atStart, 2.2f) << "even a hum that is never heard has a pitch the car could give";
    HoldSpeed(55);
    Step(5);
    EXPECT_FLOAT_EQ(hum().pitch, atStart) << "muted";

    // The new engine starts with an empty store, so this second hum is heard and does follow the
    // car to 1.7 before it is stopped.
    Recreate({});
    BuildRide();
    HoldSpeed(27.5f);
    Step(1);
    engineAudio->StopEngine();
    HoldSpeed(55);
    Step(5);
    EXPECT_FALSE(hum().isPlaying());
    EXPECT_FLOAT_EQ(hum().pitch, 1.7f) << "stopped";
    // One frame is enough to go from 1.7 to 2.2 because the pitch comes straight from the current
    // speed and is not eased towards it.
    engineAudio->StartEngine();
    Step(1);
    EXPECT_FLOAT_EQ(hum().pitch, 2.2f) << "started again, it catches up at once";
}

TEST_F(CarEngineAudioTest, WithoutACarTheHumHoldsStandstillPitch) {
    engine().BeginBuild();
    testing_support::AuthorRideSound(scene());
    engine::GameObject& go = Make("Hum");
    auto& source = go.AddComponent<engine::AudioSource>();
    source.clip = Clip("engine");
    // engineSource is left unset here; the component has to find the source added to the same
    // object above. Nor does the test set loop, which is still expected to be on.
    auto& audio = go.AddComponent<CarEngineAudio>();
    engine().EndBuild();
    Step(1);
    audio.StartEngine();
    Step(3);
    EXPECT_EQ(audio.engineSource.get(), &source) << "the source on its own object";
    EXPECT_TRUE(source.isPlaying());
    EXPECT_TRUE(source.loop);
    EXPECT_FLOAT_EQ(source.pitch, 1.2f);
}

}  // namespace

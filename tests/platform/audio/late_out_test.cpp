// An output handed over while the game plays (a sound device opened after the first frame):
// the old output lets go of every voice, looping voices begin again on the new one, the rest
// play out unheard, a held game hands the hold on, and what the game sees of its voices does
// not change; the output let go of comes back silent and not held, to be lent and given back.
#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <string>
#include <vector>

#include "audio_fixture.h"

namespace {

using engine::MixerEvent;
using engine::RecordingMixer;
using testing_support::AudioTest;
using Kind = MixerEvent::Kind;

// An output the test can still read once the audio system has let go of it.
class Watched final : public engine::AudioOut {
  public:
    explicit Watched(std::shared_ptr<RecordingMixer> mixer) : mixer_(std::move(mixer)) {}
    engine::VoiceId StartVoice(const engine::AudioClip& clip,
                               const engine::VoiceParams& params) override {
        return mixer_->StartVoice(clip, params);
    }
    void UpdateVoice(engine::VoiceId voice, const engine::VoiceParams& params) override {
        mixer_->UpdateVoice(voice, params);
    }
    void StopVoice(engine::VoiceId voice) override { mixer_->StopVoice(voice); }
    void Pause() override { mixer_->Pause(); }
    void Resume() override { mixer_->Resume(); }
    void Update(float delta) override { mixer_->Update(delta); }

  private:
    std::shared_ptr<RecordingMixer> mixer_;
};

class LateOut : public AudioTest {
  protected:
    // Hands the audio system a new output and gives it back to read.
    std::shared_ptr<RecordingMixer> HandOver() {
        auto mixer = std::make_shared<RecordingMixer>();
        audio().SetOut(std::make_unique<Watched>(mixer));
        return mixer;
    }
    static std::vector<std::string> Lines(const RecordingMixer& m) {
        std::vector<std::string> lines;
        for (const MixerEvent& e : m.events())
            lines.push_back(e.ToString());
        return lines;
    }
};

TEST_F(LateOut, LoopsBeginOnTheNewOutputAndTheRestPlayOutUnheard) {
    const std::shared_ptr<RecordingMixer> first = HandOver();
    engine::AudioSource& music = Source(Clip("music", 2), "music");
    engine::AudioSource& horn = Source(Clip("horn", 0.5f), "horn");
    music.loop = true;
    music.volume = 0.5f;
    music.Play();
    horn.Play();
    horn.PlayOneShot(audio().Find("music"), 0.5f);
    Seconds(0.25);
    first->ClearEvents();

    const std::shared_ptr<RecordingMixer> late = HandOver();
    EXPECT_EQ(first->Count(Kind::Stop), 3) << first->Transcript();
    EXPECT_TRUE(first->live().empty());
    EXPECT_EQ(Lines(*late),
              (std::vector<std::string>{"0.000 start #1 music volume=0.5 pitch=1 loop"}))
        << "only the looping music begins again, the one-shot of its clip does not";

    // The horn plays on unheard: it ends when it would have, and the new output hears
    // nothing of it, not even a change of its settings.
    horn.volume = 0.2f;
    music.volume = 0.8f;
    EXPECT_TRUE(horn.isPlaying());
    Seconds(0.2);
    EXPECT_TRUE(horn.isPlaying());
    Seconds(0.1);
    EXPECT_FALSE(horn.isPlaying()) << "half a second of play in all";
    EXPECT_TRUE(music.isPlaying());
    EXPECT_EQ(late->Count(Kind::Update, "music"), 1) << late->Transcript();
    EXPECT_EQ(late->Count(Kind::Start, "horn") + late->Count(Kind::Update, "horn") +
                  late->Count(Kind::Stop, "horn"),
              0)
        << late->Transcript();

    // What starts from now on plays on the new output.
    horn.Play();
    EXPECT_EQ(late->LiveCount("horn"), 1);
    music.Stop();
    EXPECT_EQ(late->LiveCount("music"), 0) << "the music's new voice is the one stopped";
}

TEST_F(LateOut, AHeldGameHandsItsHoldToTheNewOutput) {
    engine::AudioSource& hum = Source(Clip("hum", 1), "hum");
    hum.loop = true;
    hum.Play();
    audio().SetPaused(true);
    const std::shared_ptr<RecordingMixer> late = HandOver();
    EXPECT_EQ(Lines(*late),
              (std::vector<std::string>{"0.000 pause", "0.000 start #1 hum volume=1 pitch=1 loop"}))
        << "held before the voice begins, so it begins held";
    EXPECT_TRUE(late->paused());
    audio().SetPaused(false);
    EXPECT_FALSE(late->paused());
}

TEST_F(LateOut, AVoiceWaitingForItsClipBeginsOnTheNewOutputOnceMade) {
    audio().RegisterMaking("hum", [] {
        std::promise<engine::AudioClip> done;
        engine::AudioClip clip;
        clip.length = 1;
        clip.samples.assign(100, 0);
        done.set_value(std::move(clip));
        return done.get_future();
    });
    engine::AudioSource& hum = Source(audio().Find("hum"), "hum");
    hum.Play();  // not looping: it is still to begin, so it is heard in full
    const std::shared_ptr<RecordingMixer> late = HandOver();
    EXPECT_TRUE(late->events().empty());
    Frames(2);
    EXPECT_EQ(late->LiveCount("hum"), 1) << late->Transcript();
}

TEST_F(LateOut, TheOutputLetGoOfComesBackSilentAndNotHeldToPlayElsewhereAndBack) {
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held ? "a held game" : "a running game");
        Recreate({});
        const std::shared_ptr<RecordingMixer> device = HandOver();
        engine::AudioSource& music = Source(Clip("menu", 2), "menu");
        music.loop = true;
        music.Play();
        audio().SetPaused(held);

        // Lent to another engine's sound (a watched ride's): this one plays on a stand-in.
        std::unique_ptr<engine::AudioOut> lent = audio().SetOut(std::make_unique<RecordingMixer>());
        ASSERT_NE(lent, nullptr);
        EXPECT_TRUE(device->live().empty()) << device->Transcript();
        EXPECT_FALSE(device->paused()) << "whoever takes it holds it as they must";
        EXPECT_EQ(audio().recorder()->LiveCount("menu"), 1) << "the game's loop plays unheard";
        engine::AudioSystem other(std::move(lent));
        auto ride = std::make_shared<engine::AudioClip>();
        ride->name = "ride";
        ride->length = 1;
        engine::AudioSource& rider = Source(ride, "rider");
        rider.loop = true;
        other.PlayMain(rider);
        EXPECT_EQ(device->LiveCount("ride"), 1);
        EXPECT_EQ(device->LiveCount("menu"), 0) << "the game is not heard meanwhile";

        // Given back: the other's voices let go of, the game's loop heard again, its hold too.
        device->ClearEvents();
        const std::unique_ptr<engine::AudioOut> standIn =
            audio().SetOut(other.SetOut(std::make_unique<RecordingMixer>()));
        EXPECT_NE(standIn.get(), nullptr);
        EXPECT_EQ(device->LiveCount("ride"), 0);
        EXPECT_EQ(device->LiveCount("menu"), 1) << device->Transcript();
        EXPECT_EQ(device->paused(), held);
    }
}

TEST_F(LateOut, NoOutputLeavesTheOneThereIs) {
    engine::AudioSource& hum = Source(Clip("hum", 1), "hum");
    hum.loop = true;
    hum.Play();
    EXPECT_EQ(audio().SetOut(nullptr), nullptr);
    ASSERT_NE(audio().recorder(), nullptr);
    EXPECT_EQ(mixer().LiveCount("hum"), 1);
}

}  // namespace

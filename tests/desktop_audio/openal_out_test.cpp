// The OpenAL output heard through OpenAL Soft's wave-file writer: one-shots overlap on
// sources of their own, a muted voice goes on unheard, the master gain silences everything,
// finished voices give their sources back, a pause holds every voice where it is, and no
// device means one warning and a silent game.
#include "platform/backend/common/openal_out.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "content/game_scenes.h"
#include "desktop_audio/signal_measures.h"
#include "desktop_audio/wave_capture.h"
#include "input/swipe_manager.h"
#include "platform/core/engine.h"
#include "platform/store/pref_store.h"
#include "ride/beetle_controller.h"
#include "scenes/car_engine_audio.h"

namespace {

using desktop_audio::Bursts;
using desktop_audio::Heard;
using desktop_audio::Middle;
using desktop_audio::ReadWav;
using desktop_audio::Recording;
using desktop_audio::Rms;
using desktop_audio::WaveCapturePath;
using engine::AudioClip;
using engine::OpenAlOut;
using engine::VoiceParams;

constexpr float Pi = 3.14159265f;

// Builds a mono sine at 22050 samples a second, so 0.4 s is 8820 samples. At the default amplitude
// of 0.25 its RMS is about 0.25 / 1.414 = 0.177, and two tones together peak at 0.5, clear of
// clipping.
AudioClip Tone(std::string name, float hz, float seconds, float amplitude = 0.25f) {
    AudioClip clip{std::move(name), seconds, 22050, 1, {}};
    const auto n = static_cast<std::size_t>(seconds * 22050);
    for (std::size_t i = 0; i < n; ++i)
        clip.samples.push_back(
            engine::PcmSample(amplitude * std::sin(2 * Pi * hz * static_cast<float>(i) / 22050)));
    return clip;
}

// Waits on the mixer's own progress, never on a clock: true once the condition holds.
bool WaitFor(const std::function<bool()>& done) {
    // 2000 polls 5 ms apart give up after ten seconds or a little more, so a stalled mixer fails
    // the assertion instead of hanging the run. The condition is tried before the first sleep, so
    // one that already holds costs no wait.
    for (int i = 0; i < 2000; ++i) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

class OpenAlOutTest : public ::testing::Test {
  protected:
    OpenAlOutTest() : wav_(WaveCapturePath()) {}

    void Open() {
        out_ = OpenAlOut::Open([this](std::string_view w) { warnings_.emplace_back(w); });
        ASSERT_NE(out_, nullptr) << "OpenAL Soft's wave writer did not open " << wav_;
    }
    // Closes the device, so the writer finishes the file, and reads it.
    Recording Close() {
        // out_ is null from here on, so gains, offsets and counts have to be read before Close.
        out_.reset();
        return ReadWav(wav_);
    }

    std::string wav_;
    std::vector<std::string> warnings_;
    // Declared after warnings_ and so destroyed before it: the callback handed to Open appends to
    // that list.
    std::unique_ptr<OpenAlOut> out_;
};

TEST_F(OpenAlOutTest, OneShotsOverlapOnSourcesOfTheirOwn) {
    Open();
    const AudioClip low = Tone("low", 440, 0.4f);
    const AudioClip high = Tone("high", 660, 0.4f);
    const engine::VoiceId alone = out_->StartVoice(low, {});
    // The condition calls Update itself, since no engine runs here to do it between polls.
    ASSERT_TRUE(WaitFor([&] {
        out_->Update(0);
        return out_->liveVoiceCount() == 0;
    })) << "a one-shot that has played is freed";
    // A quiet gap in the recording between the lone tone and the pair.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));

    const engine::VoiceId a = out_->StartVoice(low, {});
    const engine::VoiceId b = out_->StartVoice(high, {});
    // The first voice has finished and been freed by now, yet its id must not come back for the
    // next one.
    EXPECT_NE(alone, a);
    EXPECT_NE(a, b);
    EXPECT_TRUE(out_->IsVoicePlaying(a));
    EXPECT_TRUE(out_->IsVoicePlaying(b));
    EXPECT_EQ(out_->bufferCount(), 2u) << "the low tone was uploaded once";
    ASSERT_TRUE(WaitFor([&] {
        out_->Update(0);
        return out_->liveVoiceCount() == 0;
    }));

    const Recording r = Close();
    ASSERT_GT(r.rate, 0) << "no readable WAV at " << wav_;
    // A fiftieth of the rate is 20 ms of samples (882 at 44100 Hz), well under the 150 ms pause
    // left between the lone tone and the pair.
    const auto bursts = Bursts(r.mono, 0.01f, static_cast<std::size_t>(r.rate / 50));
    ASSERT_EQ(bursts.size(), 2u) << "the lone tone, then the pair";
    const double single = Rms(r.mono, Middle(bursts[0], 0.2));
    // Expected values are about 0.177 for one tone and 0.25 for two, a ratio of 1.41. The
    // tolerance accepts about 1.26 to 1.56, so a second tone that replaced the first (1.0) or a
    // signal merely doubled (2.0) would fail.
    const double pair = Rms(r.mono, Middle(bursts[1], 0.2));
    EXPECT_GT(single, 0.05);
    // Two tones of other pitches add in power: the pair is louder by the square root of two.
    EXPECT_NEAR(pair / single, std::sqrt(2.0), 0.15) << single << " then " << pair;
}

TEST_F(OpenAlOutTest, AMutedVoiceGoesOnAtGainZero) {
    Open();
    // The offsets below are compared as growing numbers, so the clip is far longer than the 0.6 s
    // or so the waits reach; a short loop would wrap back to zero in between.
    const AudioClip hum = Tone("hum", 330, 4);
    const engine::VoiceId v = out_->StartVoice(hum, {.loop = true, .mute = true});
    EXPECT_EQ(out_->VoiceGain(v), 0);
    ASSERT_TRUE(WaitFor([&] { return out_->VoiceOffset(v) >= 0.3f; }));
    EXPECT_TRUE(out_->IsVoicePlaying(v));
    const float mutedUntil = out_->VoiceOffset(v);

    // The fields left out take their defaults, so omitting mute is what unmutes the voice, and
    // loop has to be named again to stay on.
    out_->UpdateVoice(v, {.volume = 0.5f, .loop = true});
    EXPECT_FLOAT_EQ(out_->VoiceGain(v), 0.5f);
    EXPECT_GE(out_->VoiceOffset(v), mutedUntil) << "unmuting does not restart the clip";
    ASSERT_TRUE(WaitFor([&] { return out_->VoiceOffset(v) >= mutedUntil + 0.3f; }));
    out_->Update(0);
    EXPECT_EQ(out_->liveVoiceCount(), 1u) << "a looping voice never finishes by itself";

    const Recording r = Close();
    ASSERT_GT(r.rate, 0);
    const auto heard = Heard(r.mono, 0.01f);
    ASSERT_GT(heard.end, heard.begin) << "unmuted, the voice is heard";
    // The voice reached mutedUntil before it was unmuted; nothing of that stretch was heard.
    EXPECT_GE(static_cast<double>(heard.begin) / r.rate, mutedUntil - 0.05);
    // A 0.25 tone at volume 0.5 has an RMS of about 0.088, so 0.05 leaves room for the mixer.
    EXPECT_GT(Rms(r.mono, Middle(heard, 0.2)), 0.05);
}

TEST_F(OpenAlOutTest, MasterGainZeroSilencesEverythingWhileVoicesGoOn) {
    Open();
    // Set before the voice starts, so not even its first samples are heard and starting a voice
    // must not bring the gain back.
    out_->SetMasterGain(0);
    EXPECT_EQ(out_->masterGain(), 0);
    const AudioClip hum = Tone("hum", 330, 4);
    const engine::VoiceId v = out_->StartVoice(hum, {.loop = true});
    ASSERT_TRUE(WaitFor([&] { return out_->VoiceOffset(v) >= 0.3f; }));
    EXPECT_TRUE(out_->IsVoicePlaying(v));
    // Unlike mute, which makes the voice's gain read 0, the master gain is kept apart and is not
    // multiplied into this value.
    EXPECT_EQ(out_->VoiceGain(v), 1) << "the voice's own gain is untouched";
    const float silentUntil = out_->VoiceOffset(v);
    out_->SetMasterGain(1);
    ASSERT_TRUE(WaitFor([&] { return out_->VoiceOffset(v) >= silentUntil + 0.3f; }));

    const Recording r = Close();
    ASSERT_GT(r.rate, 0);
    const auto heard = Heard(r.mono, 0.01f);
    ASSERT_GT(heard.end, heard.begin);
    EXPECT_GE(static_cast<double>(heard.begin) / r.rate, silentUntil - 0.05);
}

TEST_F(OpenAlOutTest, StoppedVoicesGiveTheirSourcesToTheNext) {
    Open();
    const AudioClip hum = Tone("hum", 330, 1);
    std::vector<engine::VoiceId> voices;
    // Looping voices do not end by themselves, so the pool stays exactly full until one is
    // stopped. The low volume matters because copies of one tone add up.
    for (std::size_t i = 0; i < OpenAlOut::MaxSources; ++i)
        voices.push_back(out_->StartVoice(hum, {.volume = 0.01f, .loop = true}));
    for (const auto v : voices)
        EXPECT_TRUE(out_->IsVoicePlaying(v));

    const engine::VoiceId spare = out_->StartVoice(hum, {.loop = true});
    EXPECT_NE(spare, 0u) << "a voice past the pool still gets an id";
    EXPECT_FALSE(out_->IsVoicePlaying(spare));
    // -1 tells a voice without a source from a muted one, whose gain reads 0.
    EXPECT_EQ(out_->VoiceGain(spare), -1) << "it has no source";

    out_->StopVoice(voices.front());
    out_->StopVoice(voices.front());  // a second stop is no fault
    // The source freed by StopVoice is available at once, with no Update in between.
    const engine::VoiceId next = out_->StartVoice(hum, {.loop = true});
    EXPECT_TRUE(out_->IsVoicePlaying(next));
    // The old id stays dead even though a source is playing again: an id names a voice, not a
    // source.
    EXPECT_FALSE(out_->IsVoicePlaying(voices.front()));
}

TEST_F(OpenAlOutTest, PitchAndVolumeReachTheSourceAndAClipReplacedByNameUploadsAgain) {
    Open();
    const AudioClip hum = Tone("hum", 330, 1);
    const engine::VoiceId v = out_->StartVoice(hum, {.volume = 0.7f, .pitch = 1.5f, .loop = true});
    EXPECT_FLOAT_EQ(out_->VoicePitch(v), 1.5f);
    EXPECT_FLOAT_EQ(out_->VoiceGain(v), 0.7f);
    out_->UpdateVoice(v, {.volume = 0.2f, .pitch = 0, .loop = true});
    EXPECT_GT(out_->VoicePitch(v), 0) << "AL refuses pitch 0; the slowest it takes is used";
    EXPECT_FLOAT_EQ(out_->VoiceGain(v), 0.2f);

    out_->StartVoice(hum, {});
    EXPECT_EQ(out_->bufferCount(), 1u);
    // Same name and length, other samples: a cache that looked at the name alone would keep the
    // count at 1 and play the old tone.
    const AudioClip other = Tone("hum", 220, 1);
    out_->StartVoice(other, {});
    EXPECT_EQ(out_->bufferCount(), 2u) << "new samples under an old name";
    // OpenAL refuses to delete a buffer still attached to a source, so the old one has to outlive
    // its replacement, and the count of 2 includes it.
    EXPECT_TRUE(out_->IsVoicePlaying(v)) << "the old buffer stays while a voice plays it";
}

TEST_F(OpenAlOutTest, APauseHoldsEveryVoiceWhereItIsAndTheResumeGoesOnFromThere) {
    Open();
    const AudioClip hum = Tone("hum", 330, 4);
    const AudioClip blip = Tone("blip", 660, 0.2f);
    // A source that has played and gone back to the pool, for the voice started while paused.
    out_->StartVoice(blip, {});
    ASSERT_TRUE(WaitFor([&] {
        out_->Update(0);
        return out_->liveVoiceCount() == 0;
    }));
    std::this_thread::sleep_for(std::chrono::milliseconds(150));

    const engine::VoiceId v = out_->StartVoice(hum, {.loop = true});
    ASSERT_TRUE(WaitFor([&] { return out_->VoiceOffset(v) >= 0.3f; }));
    out_->Pause();
    // Read after the pause, not before, so the mixer cannot move on between the reading and the
    // hold.
    const float heldAt = out_->VoiceOffset(v);
    EXPECT_FALSE(out_->IsVoicePlaying(v));
    const engine::VoiceId late = out_->StartVoice(blip, {});
    EXPECT_FALSE(out_->IsVoicePlaying(late)) << "started while paused, it waits";
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // An Update during the pause is the risky moment: a voice that is merely not playing could be
    // freed here as if it had ended.
    out_->Update(0);
    EXPECT_EQ(out_->liveVoiceCount(), 2u) << "held voices are not taken for finished";
    EXPECT_FLOAT_EQ(out_->VoiceOffset(v), heldAt);
    EXPECT_EQ(out_->VoiceOffset(late), 0);

    out_->Resume();
    EXPECT_TRUE(out_->IsVoicePlaying(v));
    EXPECT_TRUE(out_->IsVoicePlaying(late));
    EXPECT_GE(out_->VoiceOffset(v), heldAt) << "on from where it stood, not from the start";
    // The late blip lasts 0.2 s and resumes together with the hum, so both fall into one burst and
    // the recording holds three, not four.
    ASSERT_TRUE(WaitFor([&] { return out_->VoiceOffset(v) >= heldAt + 0.3f; }));

    const Recording r = Close();
    ASSERT_GT(r.rate, 0);
    const auto bursts = Bursts(r.mono, 0.01f, static_cast<std::size_t>(r.rate / 20));
    ASSERT_EQ(bursts.size(), 3u) << "the first blip, the hum, and after the pause the hum again";
    // The hold lasted at least 300 ms of real time, and the writer goes on recording silence
    // meanwhile; 0.2 s leaves room for the mixer's buffering.
    const double gap = static_cast<double>(bursts[2].begin - bursts[1].end) / r.rate;
    EXPECT_GT(gap, 0.2) << "the pause was silent";
}

TEST_F(OpenAlOutTest, NoDeviceMeansOneWarningAndASilentGame) {
    WaveCapturePath();
    const auto warn = [this](std::string_view w) { warnings_.emplace_back(w); };
    EXPECT_EQ(OpenAlOut::Open(warn, "no such device"), nullptr);
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_EQ(warnings_[0], OpenAlOut::NoDeviceWarning);

    // Cleared so that the final count covers only OpenOrSilent and the game that runs on its
    // output.
    warnings_.clear();
    engine::EngineSetup setup;
    setup.audioOut = OpenAlOut::OpenOrSilent(warn, "no such device");
    ASSERT_NE(setup.audioOut, nullptr);
    // OpenOrSilent gives an output even on failure, but one of another type than OpenAlOut.
    EXPECT_EQ(dynamic_cast<OpenAlOut*>(setup.audioOut.get()), nullptr);
    {
        engine::Engine game(std::move(setup));
        game.log().echo = false;
        engine::Prefs::SetInt("tutorialShown", 1);
        beetle::RegisterGameScenes(game);
        game.LoadScene(beetle::MainSceneName);
        // Two seconds of game time in fixed steps, run without waiting on the real clock.
        for (int i = 0; i < 120; ++i)
            game.Frame(1.0 / 60);
        ASSERT_TRUE(beetle::CarEngineAudio::Instance());
        EXPECT_TRUE(beetle::CarEngineAudio::Instance()->isRunning()) << "the ride goes on";
        EXPECT_GT(game.audio().voiceCount(), 0u) << "its voices are kept, unheard";
    }
    // Counted after the engine is gone, so neither the frames nor the shutdown may repeat the
    // warning.
    EXPECT_EQ(warnings_.size(), 1u);
}

}  // namespace

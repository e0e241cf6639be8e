// A kept ride watched from the menu, in an engine of its own, as a window's run plays it: the
// ride is heard through the run's sound output for its length and the menu is not, the
// player's mute switches hold for the ride's music and effects, the ride comes to the score its
// recording states whatever they are, and the output is the menu's again afterwards.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <set>
#include <string>

#include "app/driver/driven_run.h"
#include "content/game_scenes.h"
#include "platform/audio/recording_mixer.h"
#include "platform/backend/run_loop.h"
#include "platform/backend/stop_signals.h"
#include "platform/core/engine.h"
#include "platform/replay/ride_reader.h"
#include "platform/replay/ride_watch.h"
#include "scenes/mute_setting.h"
#include "scenes/scene_names.h"
#include "support/recorded_ride.h"

namespace {

using engine::Engine;
using engine::MixerEvent;
using engine::RecordingMixer;

// The run's sound device, which the test still reads while an audio system owns it.
class Device final : public engine::AudioOut {
  public:
    explicit Device(std::shared_ptr<RecordingMixer> mixer) : mixer_(std::move(mixer)) {}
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

// A window that shows frames and nothing else; it notes where the device's events stood as
// a watch began and ended, and checks every watched frame's sound.
class WatchHost final : public engine::RunHost {
  public:
    WatchHost(Engine& run, const engine::AudioOut* device, const RecordingMixer& heard)
        : run_(run), device_(device), heard_(heard) {}

    bool Poll(Engine&) override { return true; }
    bool Paused() const override { return false; }
    double BeginFrame(Engine&) override { return 1.0 / 60; }
    int Present(Engine& e, bool) override {
        if (&e == &run_) return 0;
        ++watchedFrames;
        soundWithTheRide = soundWithTheRide && &e.audio().out() == device_;
        soundWithTheRun = soundWithTheRun || &run_.audio().out() == device_;
        const RecordingMixer* standIn = run_.audio().recorder();
        menuOnStandIn = menuOnStandIn && standIn && standIn->LiveCount("MenuMusic") == 1;
        return 0;
    }
    void Watch(Engine* watched) override { (watched ? began : ended) = heard_.events().size(); }

    long watchedFrames = 0;
    bool soundWithTheRide = true;  // every watched frame played through the device
    bool soundWithTheRun = false;  // some watched frame found the run's engine on it
    bool menuOnStandIn = true;     // the menu's music played on on silence meanwhile
    std::size_t began = 0, ended = 0;

  private:
    Engine& run_;
    const engine::AudioOut* device_;
    const RecordingMixer& heard_;
};

TEST(RideWatchSound, TheWatchedRideIsHeardAsThePlayerChoseAndTheMenuAfter) {
    const std::string file = testing_support::RecordRide(3, beetle::OfferChoice::Decline);
    const engine::RideCheck recorded = engine::CheckRide(file);
    ASSERT_TRUE(recorded.header) << recorded.error;
    struct Case {
        const char* name;
        bool musicMuted;
        bool effectsMuted;
    };
    for (const Case c : {Case{"all heard", false, false}, Case{"music muted", true, false},
                         Case{"effects muted", false, true}, Case{"both muted", true, true}}) {
        SCOPED_TRACE(c.name);
        const auto heard = std::make_shared<RecordingMixer>();
        engine::EngineSetup setup;
        setup.audioOut = std::make_unique<Device>(heard);
        const engine::AudioOut* device = setup.audioOut.get();
        Engine run(std::move(setup));
        run.log().echo = false;
        run.prefs().SetInt(beetle::RideMusicMute.key, c.musicMuted ? 1 : 0);
        run.prefs().SetInt(beetle::RideEffectsMute.key, c.effectsMuted ? 1 : 0);
        beetle::RegisterGameScenes(run);
        run.LoadScene(beetle::OpeningSceneName);
        engine::RideWatch::Of(run).Offer(
            {[] { return true; }, [&file] { return std::optional<std::string>(file); }});

        engine::HeadlessOptions options;
        options.frames = std::numeric_limits<long>::max();
        options.rideScenes = beetle::WatchedRideScenes(beetle::RegisterGameScenes);
        long menuFrames = 0;
        options.afterFrame = [&](Engine& e) {
            ++menuFrames;
            if (menuFrames == 30) engine::RideWatch::Of(e).AskBest();
            return menuFrames == 40 ? engine::HeadlessControl::Stop()
                                    : engine::HeadlessControl::Continue();
        };
        WatchHost host(run, device, *heard);
        const engine::StopSignals stopSignals;
        engine::RunSession session(run, host, options, stopSignals);
        testing::internal::CaptureStdout();
        EXPECT_EQ(session.Run(), 0);
        testing::internal::GetCapturedStdout();

        const engine::WatchReport report = session.watchReport();
        EXPECT_EQ(report.ended, 1);
        EXPECT_EQ(report.lastScore, recorded.header->finalScore)
            << "the switches change nothing the ride does";
        EXPECT_EQ(host.watchedFrames, static_cast<long>(recorded.header->frames));
        EXPECT_TRUE(host.soundWithTheRide);
        EXPECT_FALSE(host.soundWithTheRun);
        EXPECT_TRUE(host.menuOnStandIn);

        // What the device heard while the ride was watched: the ride's sounds, as the player's
        // switches have them, and nothing of the menu.
        ASSERT_LT(host.began, host.ended);
        std::set<std::string> started;
        bool musicAsChosen = true, humAsChosen = true;
        for (std::size_t i = host.began; i < host.ended; ++i) {
            const MixerEvent& event = heard->events()[i];
            if (event.kind == MixerEvent::Kind::Start) started.insert(event.clip);
            if (event.kind != MixerEvent::Kind::Start && event.kind != MixerEvent::Kind::Update)
                continue;
            if (event.clip == "RideMusic")
                musicAsChosen = musicAsChosen && event.params.mute == c.musicMuted;
            if (event.clip == "CarEngine")
                humAsChosen = humAsChosen && event.params.mute == c.effectsMuted;
        }
        EXPECT_TRUE(started.count("RideMusic")) << heard->Transcript();
        EXPECT_TRUE(started.count("CarEngine"));
        EXPECT_FALSE(started.count("MenuMusic")) << "the menu is not heard during the watch";
        EXPECT_TRUE(musicAsChosen);
        EXPECT_TRUE(humAsChosen);

        // Back at the menu: the device is the run's again, the ride's voices gone from it.
        EXPECT_EQ(&run.audio().out(), device);
        EXPECT_EQ(heard->LiveCount("MenuMusic"), 1) << heard->Transcript();
        EXPECT_EQ(heard->LiveCount("RideMusic"), 0);
        EXPECT_EQ(heard->LiveCount("CarEngine"), 0);
    }
}

}  // namespace

// A short ride recorded through OpenAL Soft's wave-file writer: the engine hum starts with
// the ride and the game's own engine audio bends its pitch up with the car's speed over the
// whole climb to top speed. The ride music is switched off the way a player would, so only
// the hum is heard. Frames follow the real clock, since the writer mixes at the pace of real
// time.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "content/game_scenes.h"
#include "desktop_audio/signal_measures.h"
#include "desktop_audio/wave_capture.h"
#include "input/swipe_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/backend/common/openal_out.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/store/pref_store.h"
#include "ride/beetle_controller.h"
#include "scenes/car_engine_audio.h"
#include "scenes/dynamic_sound_manager.h"

namespace {

using beetle::BeetleController;
using beetle::CarEngineAudio;
using Clock = std::chrono::steady_clock;

struct Moment {
    double since = 0;  // seconds since the device opened, the writer's own timeline
    float pitch = 0;
};

// The mean pitch asked for between two moments: how much of the loop that stretch plays.
double MeanPitch(const std::vector<Moment>& ride, double from, double to) {
    double sum = 0;
    int n = 0;
    for (const Moment& m : ride) {
        if (m.since < from || m.since > to) continue;
        sum += m.pitch;
        ++n;
    }
    return n ? sum / n : 0;
}

TEST(OpenAlRide, TheEngineHumRisesWithTheCarsSpeed) {
    const std::string wav = desktop_audio::WaveCapturePath();
    std::vector<std::string> warnings;
    auto out = engine::OpenAlOut::Open([&](std::string_view w) { warnings.emplace_back(w); });
    ASSERT_NE(out, nullptr) << "OpenAL Soft's wave writer did not open " << wav;
    const Clock::time_point opened = Clock::now();
    const auto since = [opened] {
        return std::chrono::duration<double>(Clock::now() - opened).count();
    };

    std::vector<Moment> ride;
    float firstSpeed = -1, lastSpeed = -1;
    {
        engine::EngineSetup setup;
        setup.audioOut = std::move(out);
        engine::Engine game(std::move(setup));
        game.log().echo = false;
        engine::Prefs::SetInt("tutorialShown", 1);
        engine::Prefs::SetInt("musicMuteState", 1);
        beetle::RegisterGameScenes(game);
        game.LoadScene(beetle::MainSceneName);
        game.Frame(1.0 / 60);
        ASSERT_TRUE(BeetleController::Instance());
        firstSpeed = BeetleController::Instance()->GetNormalizedBeetleSpeed();

        Clock::time_point last = Clock::now();
        // The car takes five seconds to reach its top speed.
        while (engine::Time::time() < BeetleController::RampDuration && ride.size() < 6000) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            const Clock::time_point now = Clock::now();
            game.Frame(std::chrono::duration<double>(now - last).count());
            last = now;
            ASSERT_TRUE(CarEngineAudio::Instance() && CarEngineAudio::Instance()->isRunning())
                << "the hum runs through the ride";
            const float pitch = CarEngineAudio::Instance()->engineSource->pitch;
            ASSERT_GE(pitch, CarEngineAudio::MinPitch);
            ASSERT_LE(pitch, CarEngineAudio::MaxPitch);
            ride.push_back({since(), pitch});
        }
        lastSpeed = BeetleController::Instance()->GetNormalizedBeetleSpeed();
    }  // the engine, its output and the device go: the writer finishes the file
    EXPECT_TRUE(warnings.empty());
    ASSERT_GT(lastSpeed, firstSpeed + 0.4f) << "the car sped up";

    const desktop_audio::Recording r = desktop_audio::ReadWav(wav);
    ASSERT_GT(r.rate, 0) << "no readable WAV at " << wav;
    const auto heard = desktop_audio::Heard(r.mono, 0.01f);
    ASSERT_GT(heard.end, heard.begin) << "the ride is not silent";
    const double onset = static_cast<double>(heard.begin) / r.rate;
    const double end = static_cast<double>(heard.end) / r.rate;
    ASSERT_GT(end - onset, 2.5) << "the hum lasts the ride";

    // A second early and late in the ride, away from its start and its end: long enough that
    // each plays much of the loop, whose crossings are uneven within it.
    const double earlyFrom = onset + 0.1, earlyTo = onset + 1.1;
    const double lateFrom = end - 1.1, lateTo = end - 0.1;
    const auto early = desktop_audio::Seconds(r.rate, earlyFrom, earlyTo);
    const auto late = desktop_audio::Seconds(r.rate, lateFrom, lateTo);
    EXPECT_GT(desktop_audio::Rms(r.mono, early), 0.02);
    EXPECT_GT(desktop_audio::Rms(r.mono, late), 0.02);
    const double earlyRate = desktop_audio::CrossingRate(r.mono, early, r.rate);
    const double lateRate = desktop_audio::CrossingRate(r.mono, late, r.rate);
    const double heardRise = lateRate / earlyRate;
    const double askedRise =
        MeanPitch(ride, lateFrom, lateTo) / MeanPitch(ride, earlyFrom, earlyTo);
    // From about 1.3 in the first second to about 2.1 in the last (2.2 / 1.2 at the most).
    ASSERT_GT(askedRise, 1.45) << "the ride asked for a clear rise";
    // Played faster, the same loop crosses zero proportionally more often.
    EXPECT_NEAR(heardRise, askedRise, 0.2 * askedRise)
        << "zero crossings " << earlyRate << "/s early, " << lateRate << "/s late; heard from "
        << onset << " s to " << end << " s, ride frames from " << ride.front().since << " s to "
        << ride.back().since << " s";
    RecordProperty("crossingsEarly", std::to_string(earlyRate));
    RecordProperty("crossingsLate", std::to_string(lateRate));
    RecordProperty("pitchRiseAsked", std::to_string(askedRise));
    RecordProperty("heardFrom", std::to_string(onset));
    RecordProperty("firstFrame", std::to_string(ride.front().since));
}

}  // namespace

// A simulated minute of ride as the autoplay driver plays it: the authored ride scene with its
// own traffic, levels, countdown and points, 3600 frames of 1/60 s, headless. The figure to
// watch is how many times faster than real time a minute plays.
#include <benchmark/benchmark.h>

#include "app/driver/autoplay.h"
#include "content/game_scenes.h"
#include "input/swipe_manager.h"
#include "platform/core/engine.h"
#include "ride/beetle_controller.h"
#include "ride/level_manager.h"

namespace {

constexpr double Step = 1.0 / 60.0;
constexpr int MinuteFrames = 60 * 60;

void BM_RideMinute(benchmark::State& state) {
    int levels = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::EngineSetup setup;
        setup.seed = 11;
        auto e = std::make_unique<engine::Engine>(std::move(setup));
        e->log().echo = false;
        e->prefs().SetInt("tutorialShown", 1);
        beetle::RegisterGameScenes(*e);
        e->LoadScene(beetle::MainSceneName);
        beetle::Autoplay autoplay(Step);
        state.ResumeTiming();

        for (int i = 0; i < MinuteFrames; ++i) {
            autoplay.BeforeFrame(*e, true);
            e->Frame(Step);
        }

        state.PauseTiming();
        if (beetle::LevelManager::Instance())
            levels = beetle::LevelManager::Instance()->GetCurrentLevel();
        e.reset();
        state.ResumeTiming();
    }
    state.counters["levelReached"] = levels;
    // One iteration is one minute of play: real time divided by the time it took.
    state.counters["timesRealTime"] = benchmark::Counter(
        60.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RideMinute)->Unit(benchmark::kMillisecond);

}  // namespace

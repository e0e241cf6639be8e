// Building the ride's scene headless, as a replay's verification will for every ride: a fresh
// engine loads "MainScene" and runs the frame that builds and starts it, and whatever that
// frame sets off to make (sounds on workers) is waited for inside the timing. Measured as the
// whole process's CPU time, so work on workers counts too.
#include <benchmark/benchmark.h>

#include <memory>

#include "content/game_scenes.h"
#include "platform/core/engine.h"

namespace {

void BM_BuildMainScene(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto e = std::make_unique<engine::Engine>();
        e->log().echo = false;
        e->prefs().SetInt("tutorialShown", 1);
        beetle::RegisterGameScenes(*e);
        state.ResumeTiming();

        e->LoadScene(beetle::MainSceneName);
        e->Frame(1.0 / 60);
        e->audio().FinishMaking();

        state.PauseTiming();
        e.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildMainScene)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace

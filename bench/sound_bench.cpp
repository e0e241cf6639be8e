// How long the game's sounds take to synthesise: the whole set, as at start-up when the
// ride scene first builds, and each clip alone to see where the time goes.
#include <benchmark/benchmark.h>

#include "content/sound/clips.h"
#include "content/sound_bank.h"

namespace {

void BM_SynthesiseAllSounds(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(beetle::SynthesiseSounds());
}
BENCHMARK(BM_SynthesiseAllSounds)->Unit(benchmark::kMillisecond);

template <beetle::sound::Samples (*Make)()>
void BM_Clip(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(Make());
}
BENCHMARK(BM_Clip<beetle::sound::CarEngineHum>)->Name("CarEngine")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Clip<beetle::sound::SwipeWhoosh>)->Name("Swipe")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Clip<beetle::sound::JumpBoing>)->Name("Jump")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Clip<beetle::sound::CrashBang>)->Name("Crash")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Clip<beetle::sound::LevelUpJingle>)->Name("LevelUp")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Clip<beetle::sound::DiamondChime>)->Name("Diamond")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Clip<beetle::sound::RideMusic>)->Name("RideMusic")->Unit(benchmark::kMillisecond);

}  // namespace

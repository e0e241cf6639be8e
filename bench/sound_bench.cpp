// How long the game's sounds take to synthesise: the whole set, the ride's clips as the ride
// scene finds them (each made on a worker from then on, side by side; the scene waits for
// none of them, and the end of its second frame for all), and each clip alone to see where
// the time goes.
#include <benchmark/benchmark.h>

#include "content/sound/clips.h"
#include "content/sound_bank.h"
#include "platform/audio/audio_system.h"

namespace {

void BM_SynthesiseAllSounds(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(beetle::SynthesiseSounds());
}
BENCHMARK(BM_SynthesiseAllSounds)->Unit(benchmark::kMillisecond);

void BM_RideSceneSounds(benchmark::State& state) {
    for (auto _ : state) {
        engine::AudioSystem audio(nullptr);
        beetle::RegisterSounds(audio);
        for (const char* name : {"RideMusic", "Gain", "Bonus", "Double", "Click", "CarEngine",
                                 "Swipe", "Jump", "Crash", "Diamond", "LevelUp"})
            benchmark::DoNotOptimize(audio.Find(name));
        audio.FinishMaking();
    }
}
BENCHMARK(BM_RideSceneSounds)->Unit(benchmark::kMillisecond)->UseRealTime();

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

// How long drawing the game's art takes: the whole set the ride scene asks for, at its asked
// sizes (backdrops capped), once each; and each picture alone, to see where the time goes.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "content/art/art_book.h"

namespace {

void BM_DrawWholeArtSet(benchmark::State& state) {
    const auto set = beetle::art::RidePictures();
    for (auto _ : state) {
        for (const auto& a : set) {
            auto p = beetle::art::DrawPicture(a.name, {a.w, a.h});
            benchmark::DoNotOptimize(p);
        }
    }
}
BENCHMARK(BM_DrawWholeArtSet)->Unit(benchmark::kMillisecond);

// One benchmark per picture of the ride, named after it.
const bool registered = [] {
    for (const auto& a : beetle::art::RidePictures())
        benchmark::RegisterBenchmark(("Picture/" + a.name).c_str(), [a](benchmark::State& state) {
            for (auto _ : state) {
                auto p = beetle::art::DrawPicture(a.name, {a.w, a.h});
                benchmark::DoNotOptimize(p);
            }
        })->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace

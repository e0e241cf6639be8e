// How long drawing the game's whole art set takes, as at start-up: every picture the ride
// scene asks for, at its asked size (backdrops capped), once each.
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

}  // namespace

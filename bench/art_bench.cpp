// How long drawing the game's whole art set takes, as at start-up: every picture the ride
// scene asks for, at its asked size (backdrops capped), once each.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "content/art/art_book.h"

namespace {

struct Asked {
    std::string name;
    float w, h;
};

std::vector<Asked> WholeSet() {
    std::vector<Asked> all{{"beetle", 170, 140},        {"shadow", 170, 90},
                           {"extra_time", 90, 90},      {"finish_line", 1200, 120},
                           {"time_panel", 280, 150},    {"star", 160, 160},
                           {"progress_track", 36, 900}, {"progress_fill", 36, 900},
                           {"beetle_icon", 80, 80},     {"diamond_red", 90, 90},
                           {"diamond_purple", 90, 90},  {"diamond_green", 90, 90},
                           {"diamond_blue", 90, 90},    {"road", 0, 0}};
    for (int i = 0; i < 4; ++i) {
        all.push_back({"enemy_car_" + std::to_string(i), 170, 140});
        all.push_back({"crash_" + std::to_string(i), 220, 180});
    }
    for (int t = 0; t < 10; ++t) {
        all.push_back({"terrain_" + std::to_string(t), 6000, 1200});
        for (int k = 0; k < 3; ++k)
            all.push_back({"roadside_" + std::to_string(t) + "_" + std::to_string(k), 300, 400});
    }
    for (int s = 0; s < 3; ++s)
        all.push_back({"sky_" + std::to_string(s), 6000, 3000});
    return all;
}

void BM_DrawWholeArtSet(benchmark::State& state) {
    const auto set = WholeSet();
    for (auto _ : state) {
        for (const auto& a : set) {
            auto p = beetle::art::DrawPicture(a.name, {a.w, a.h});
            benchmark::DoNotOptimize(p);
        }
    }
}
BENCHMARK(BM_DrawWholeArtSet)->Unit(benchmark::kMillisecond);

}  // namespace

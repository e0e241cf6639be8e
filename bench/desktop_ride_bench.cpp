// The ride in the desktop window at 1080x1920: frame times (their 95th percentile), the time
// from start to the first presented frame, and the peak resident memory. Run it by hand under
// a display big enough, e.g.
//   LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1200x2000x24"
//   build/release/bench/desktop_ride_bench
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#if BEETLE_DESKTOP
#include "content/game_scenes.h"
#include "content/placeholder_art.h"
#include "platform/backend/desktop/desktop_runner.h"
#include "platform/core/engine.h"
#include "platform/store/file_store.h"
#endif

namespace {

#if BEETLE_DESKTOP
void RideWindowFrames(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / "beetle-desktop-bench";
    std::filesystem::create_directories(folder);
    engine::FileStore store(folder);
    store.SetInt("tutorialShown", 1);
    store.Save();
    for (auto _ : state) {
        std::vector<double> frames;
        double firstFrame = -1;
        const auto start = std::chrono::steady_clock::now();
        engine::HeadlessOptions run;
        run.frames = 600;
        run.seed = 7;
        run.dataDir = folder.string();
        run.setup = [](engine::Engine& e) {
            beetle::RegisterGameScenes(e);
            e.LoadScene(beetle::MainSceneName);
        };
        engine::DesktopOptions desk;
        desk.window.width = 1080;
        desk.window.height = 1920;
        desk.mute = true;
        desk.materialTexture = [road = beetle::PlaceholderSprite("road", 256, 256)](
                                   std::string_view) { return road->Pixels(); };
        desk.onFrameTime = [&](engine::Engine&, double seconds) {
            if (firstFrame < 0)
                firstFrame =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            frames.push_back(seconds);
        };
        if (engine::RunDesktop(run, desk) != 0 || frames.empty()) {
            state.SkipWithError("no window");
            return;
        }
        std::sort(frames.begin(), frames.end());
        state.counters["frame_p95_ms"] = frames[frames.size() * 95 / 100] * 1000;
        state.counters["frame_median_ms"] = frames[frames.size() / 2] * 1000;
        state.counters["first_frame_ms"] = firstFrame * 1000;
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024;
    std::filesystem::remove_all(folder);
}
BENCHMARK(RideWindowFrames)->Iterations(1)->Unit(benchmark::kMillisecond);
#endif

}  // namespace

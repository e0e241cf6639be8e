// A whole ride in the desktop window, as a player starts it: the program starts (before the
// window opens), shows its first frame, the ride plays itself to its end (real swipes, the
// steering let go after a minute so the countdown runs out), the result screen comes and the
// Menu button goes back to the menu. Measured: the time from start to the first presented
// frame (its buffer swap), the frame times (their 95th percentile and median) and the peak
// resident memory of the process over all of it. Each start is a fresh run of this program
// (it starts itself again with --one-start), so its peak is its own and it loads everything
// as a real start does: first a player's first start ever (no shader kept by the game, an
// empty Mesa shader cache), then a later start, which finds both as the first one left them,
// both in the window the game opens by default (540x960); then a later start at 1080x1920,
// whose frame times are the ride's at that size. Run it by hand under a display big enough,
// e.g.
//   LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1200x2000x24"
//   build/release/bench/desktop_ride_bench
// It takes some five minutes: each ride lasts as long as a player's.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#if BEETLE_DESKTOP
#include "app/driver/driven_run.h"
#include "app/material_pictures.h"
#include "content/game_scenes.h"
#include "platform/backend/desktop/desktop_runner.h"
#include "platform/core/engine.h"
#include "platform/store/file_store.h"
#endif

namespace {

#if BEETLE_DESKTOP
struct StartFigures {
    bool ran = false;
    double firstFrameMs = 0, p95Ms = 0, medianMs = 0;
};

// One start and a whole ride, back to the menu, in this process.
StartFigures Ride(const std::filesystem::path& folder, int width, int height) {
    StartFigures out;
    std::vector<double> frames;
    double firstFrame = -1;
    const auto start = std::chrono::steady_clock::now();
    engine::DesktopOptions desk;
    desk.window.width = width;
    desk.window.height = height;
    desk.mute = true;
    desk.materialTexture = beetle::GameMaterialPictures();
    desk.onFrameTime = [&](engine::Engine&, double seconds) {
        if (firstFrame < 0)
            firstFrame =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        frames.push_back(seconds);
    };
    beetle::DrivenRun run;
    run.seed = 7;
    run.dataDir = folder.string();
    run.registerScenes = [](engine::Engine& e) { beetle::RegisterGameScenes(e); };
    run.startScene = std::string(beetle::MainSceneName);
    run.autoplay = true;
    run.rides = 1;
    run.window = [&desk](const engine::HeadlessOptions& options) {
        return engine::RunDesktop(options, desk);
    };
    if (beetle::RunDriven(std::move(run)) != 0 || frames.empty()) return out;
    std::sort(frames.begin(), frames.end());
    out.ran = true;
    out.firstFrameMs = firstFrame * 1000;
    out.p95Ms = frames[frames.size() * 95 / 100] * 1000;
    out.medianMs = frames[frames.size() / 2] * 1000;
    return out;
}

// The ride in a fresh run of this program; its figures come back through a pipe, its peak
// memory from the kernel's account of the child.
StartFigures RideInChild(const std::filesystem::path& folder, int width, int height,
                         double& peakRssMb) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    std::fflush(nullptr);  // or the child would print what this process has not yet
    const pid_t pid = fork();
    if (pid < 0) return {};
    if (pid == 0) {
        close(fds[0]);
        const std::string fd = std::to_string(fds[1]);
        const std::string dir = folder.string();
        const std::string w = std::to_string(width), h = std::to_string(height);
        setenv("MESA_SHADER_CACHE_DIR", (folder / "mesa-shader-cache").c_str(), 1);
        execl("/proc/self/exe", "desktop_ride_bench", "--one-start", dir.c_str(), fd.c_str(),
              w.c_str(), h.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    StartFigures figures;
    const bool got = read(fds[0], &figures, sizeof figures) == sizeof figures;
    close(fds[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    peakRssMb = static_cast<double>(usage.ru_maxrss) / 1024;
    if (!got || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    return figures;
}

void WholeRideInWindow(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / "beetle-desktop-bench";
    for (auto _ : state) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        engine::FileStore store(folder);
        store.SetInt("tutorialShown", 1);
        store.Save();
        double firstPeak = 0, laterPeak = 0, bigPeak = 0;
        const StartFigures first = RideInChild(folder, 540, 960, firstPeak);
        const StartFigures later = RideInChild(folder, 540, 960, laterPeak);
        const StartFigures big = RideInChild(folder, 1080, 1920, bigPeak);
        if (!first.ran || !later.ran || !big.ran) {
            state.SkipWithError("no window");
            break;
        }
        state.counters["first_start_first_frame_ms"] = first.firstFrameMs;
        state.counters["first_start_peak_rss_mb"] = firstPeak;
        state.counters["first_frame_ms"] = later.firstFrameMs;
        state.counters["peak_rss_mb"] = laterPeak;
        state.counters["frame_p95_ms_540"] = later.p95Ms;
        state.counters["first_frame_ms_1080"] = big.firstFrameMs;
        state.counters["peak_rss_mb_1080"] = bigPeak;
        state.counters["frame_p95_ms"] = big.p95Ms;
        state.counters["frame_median_ms"] = big.medianMs;
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(WholeRideInWindow)->Iterations(1)->Unit(benchmark::kMillisecond);
#endif

}  // namespace

int main(int argc, char** argv) {
#if BEETLE_DESKTOP
    // desktop_ride_bench --one-start FOLDER FD W H: one start, its figures written to FD.
    if (argc == 6 && std::string_view(argv[1]) == "--one-start") {
        const StartFigures figures = Ride(argv[2], std::atoi(argv[4]), std::atoi(argv[5]));
        const int fd = std::atoi(argv[3]);
        const bool sent = write(fd, &figures, sizeof figures) == sizeof figures;
        return sent && figures.ran ? 0 : 1;
    }
#endif
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

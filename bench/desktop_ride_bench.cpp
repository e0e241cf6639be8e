// The game in its desktop window beside the floor (bench/floor/floor_window: the same window
// and context settings, textured quads, nothing else), each start a fresh process, the game's
// and the floor's runs interleaved so that whatever else the machine does falls on both.
// Figures, each the game's and as a ratio to the floor's:
// - StartAndStillMenu: a returning player's start (the age gate's load, then the menu): the
//   time from exec to the first presented frame (its buffer swap), against the floor through
//   EGL and through GLX; the CPU the game takes while its window sits on the menu once it has
//   settled, as a share of one core (the floor draws its quad on every frame at 60 Hz), and
//   the frames the menu presents a second then; the peak resident memory.
// - WholeRideInWindow: a whole ride, as a player starts it (the ride plays itself to its end,
//   the result screen comes and the Menu button goes back to the menu): first a player's first
//   start ever (no shader kept by the game, an empty Mesa shader cache), then a later start,
//   which finds both as the first one left them, both in the game's default window (540x960);
//   then a later start at 1080x1920, whose frame times (95th percentile, median) are the
//   ride's at that size, against the floor drawing as many quads as the ride's frames hold,
//   covering as much of the screen; and the peak resident memory of each start.
// Run it by hand under a display big enough, e.g.
//   LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1200x2000x24"
//   build/release/bench/desktop_ride_bench
// BEETLE_BENCH_CONTEXT=glx runs the game's rides and their floor through GLX instead of the
// game's default EGL: Xvfb paces EGL's swaps to its 60 Hz clock and returns GLX's at once, so a
// software frame over 16.7 ms reads two or three vblanks through EGL and its own work through GLX.
// It takes some ten minutes: each ride lasts as long as a player's. With --brief (ctest's
// smoke run) each start runs for a second or two and the figures mean nothing.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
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
#include "platform/render/draw/scene_draw.h"
#include "platform/store/file_store.h"
#endif

namespace {

#if BEETLE_DESKTOP
using Clock = std::chrono::steady_clock;

long long NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
        .count();
}

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// How long each start runs.
struct Lengths {
    bool brief = false;
    int rounds = 5;              // interleaved starts of the floor and the game on the menu
    long menuSettle = 240;       // frames before the still menu's CPU is counted
    long menuFrames = 540;       // in all, settle included
    long floorBigFrames = 600;   // the floor at 1080x1920
    long rideFrames = 0;         // the game's rides: 0 for a whole ride
    long floorSmallFrames = 60;  // the floor's start for its memory at 540x960
};

Lengths LengthsFor(bool brief) {
    Lengths l;
    if (!brief) return l;
    l.brief = true;
    l.rounds = 1;
    l.menuSettle = 20;
    l.menuFrames = 50;
    l.floorBigFrames = 20;
    l.rideFrames = 60;
    l.floorSmallFrames = 20;
    return l;
}

// What one of the game's starts measured, sent back to the bench through a pipe.
struct StartFigures {
    bool ran = false;
    long long firstSwapNs = 0;  // the end of the first swap, on the steady clock
    double p95Ms = 0, medianMs = 0;
    double cpuShare = 0;             // over the frames after the settle, of one core
    double presentedPerSecond = 0;   // over the same frames
    double quads = 0, coverage = 0;  // a frame's draw list, the median of a few
    // The screens a frame's draw list covered, every 60th frame in order, for the floor to
    // fill as many pixels along its own frames. A fixed array: the figures go through a pipe
    // as plain bytes.
    static constexpr int MaxSamples = 256;
    double coverageSamples[MaxSamples] = {};
    int coverageSampleCount = 0;
    std::vector<double> Samples() const {
        return {coverageSamples, coverageSamples + coverageSampleCount};
    }
};

// What the bench sees of a start: the figures, and from the kernel its peak memory and the
// time from just before its exec.
struct Start {
    StartFigures figures;
    double firstSwapMs = 0, peakRssMb = 0;
};

// The area of a triangle's part on the screen (0..w, 0..h): the world's road and ground run
// far past the screen's edges, where nothing is drawn.
double AreaOnScreen(const engine::DrawVertex* t, double w, double h) {
    struct P {
        double x, y;
    };
    std::vector<P> poly = {{t[0].x, t[0].y}, {t[1].x, t[1].y}, {t[2].x, t[2].y}};
    // Clipped against each edge in turn: inside when `side` of a point is at least 0.
    const auto clip = [&poly](auto side) {
        std::vector<P> out;
        for (std::size_t i = 0; i < poly.size(); ++i) {
            const P a = poly[i], b = poly[(i + 1) % poly.size()];
            const double sa = side(a), sb = side(b);
            if (sa >= 0) out.push_back(a);
            if ((sa >= 0) != (sb >= 0)) {
                const double k = sa / (sa - sb);
                out.push_back({a.x + (b.x - a.x) * k, a.y + (b.y - a.y) * k});
            }
        }
        poly = std::move(out);
    };
    clip([](P p) { return p.x; });
    clip([w](P p) { return w - p.x; });
    clip([](P p) { return p.y; });
    clip([h](P p) { return h - p.y; });
    double twice = 0;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const P a = poly[i], b = poly[(i + 1) % poly.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::abs(twice) / 2;
}

// The game's frame as quads and screens covered: its draw list without pictures or font
// (labels as rows of boxes, about as many quads as their letters).
void CountQuads(engine::Engine& engine, std::vector<double>& quads, std::vector<double>& cover) {
    engine::DrawList list;
    engine::DrawScene(engine, {}, list);
    const double w = engine.device().screenWidth, h = engine.device().screenHeight;
    const auto& v = list.vertices();
    double area = 0;
    for (std::size_t i = 0; i + 2 < v.size(); i += 3)
        area += AreaOnScreen(&v[i], w, h);
    quads.push_back(static_cast<double>(v.size()) / 6);
    cover.push_back(w * h > 0 ? area / (w * h) : 0);
}

enum class Kind { Ride, StillMenu };

// The context the rides and their floor use: EGL (the game's default) unless the environment
// asks for GLX. The menu's start is always measured against both floors.
bool RidesThroughGlx() {
    const char* asked = std::getenv("BEETLE_BENCH_CONTEXT");
    return asked && std::string_view(asked) == "glx";
}

// One start in this process: a ride (to its end, or for `frames`), or the menu left alone
// for `frames`, its CPU counted after `settle` of them.
StartFigures RunStart(Kind kind, const std::filesystem::path& folder, int width, int height,
                      long frames, long settle) {
    StartFigures out;
    std::vector<double> times, quads, cover;
    long presented = 0, presentedAtSettle = 0;
    double settleCpu = 0, lastCpu = 0, settleClock = 0, lastClock = 0;
    engine::DesktopOptions desk;
    desk.window.width = width;
    desk.window.height = height;
    desk.mute = true;
    if (kind == Kind::Ride && RidesThroughGlx())
        desk.window.contextApi = engine::ContextApi::Native;
    desk.materialTexture = beetle::GameMaterialPictures();
    desk.onFramePresented = [&](engine::Engine&, const std::function<engine::Pixmap()>&) {
        ++presented;
    };
    desk.onFrameTime = [&](engine::Engine& engine, double seconds) {
        if (times.empty()) out.firstSwapNs = NowNs();
        times.push_back(seconds);
        const long frame = static_cast<long>(times.size());
        if (kind == Kind::Ride && frame % 60 == 30) CountQuads(engine, quads, cover);
        if (kind == Kind::StillMenu && frame >= settle) {
            lastCpu = CpuSeconds();
            lastClock = std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
            if (frame == settle) {
                settleCpu = lastCpu;
                settleClock = lastClock;
                presentedAtSettle = presented;
            }
        }
    };
    beetle::DrivenRun run;
    run.seed = 7;
    run.dataDir = folder.string();
    run.registerScenes = [](engine::Engine& e) { beetle::RegisterGameScenes(e); };
    // The ride as the desktop bench always started it; the menu as a returning player
    // reaches it, through the age gate's load.
    run.startScene =
        std::string(kind == Kind::Ride ? beetle::MainSceneName : beetle::AgeSelectSceneName);
    if (kind == Kind::Ride) {
        run.autoplay = true;
        run.rides = 1;
    }
    if (frames > 0) run.frames = frames;
    run.window = [&desk](const engine::HeadlessOptions& options) {
        return engine::RunDesktop(options, desk);
    };
    if (beetle::RunDriven(std::move(run)) != 0 || times.empty()) return out;
    std::sort(times.begin(), times.end());
    out.ran = true;
    out.p95Ms = times[times.size() * 95 / 100] * 1000;
    out.medianMs = times[times.size() / 2] * 1000;
    if (lastClock > settleClock) {
        out.cpuShare = (lastCpu - settleCpu) / (lastClock - settleClock);
        out.presentedPerSecond =
            static_cast<double>(presented - presentedAtSettle) / (lastClock - settleClock);
    }
    out.quads = Median(quads);
    out.coverage = Median(cover);
    for (const double c : cover) {
        if (out.coverageSampleCount == StartFigures::MaxSamples) break;
        out.coverageSamples[out.coverageSampleCount++] = c;
    }
    return out;
}

// Runs `argv` as a child writing to a pipe, the pipe read to its end into `out`; the child's
// peak memory from the kernel. False when it did not end well.
bool RunChild(const std::vector<std::string>& argv, const std::filesystem::path& shaderCache,
              bool pipeOnStdout, std::string& out, double& peakRssMb, long long& execNs) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    std::fflush(nullptr);  // or the child would print what this process has not yet
    execNs = NowNs();
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        close(fds[0]);
        if (pipeOnStdout) dup2(fds[1], STDOUT_FILENO);
        std::vector<std::string> args = argv;
        if (!pipeOnStdout) args.push_back(std::to_string(fds[1]));
        std::vector<char*> raw;
        for (std::string& a : args)
            raw.push_back(a.data());
        raw.push_back(nullptr);
        setenv("MESA_SHADER_CACHE_DIR", shaderCache.c_str(), 1);
        execv(raw[0], raw.data());
        _exit(127);
    }
    close(fds[1]);
    char buffer[512];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        out.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    peakRssMb = static_cast<double>(usage.ru_maxrss) / 1024;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// One of the game's starts in a fresh run of this program.
Start GameStart(Kind kind, const std::filesystem::path& folder, int width, int height, long frames,
                long settle) {
    Start start;
    std::string bytes;
    long long execNs = 0;
    const bool ok = RunChild({"/proc/self/exe", "--one-start", kind == Kind::Ride ? "ride" : "menu",
                              folder.string(), std::to_string(width), std::to_string(height),
                              std::to_string(frames), std::to_string(settle)},
                             folder / "mesa-shader-cache", false, bytes, start.peakRssMb, execNs);
    if (!ok || bytes.size() != sizeof(StartFigures)) return start;
    std::copy(bytes.begin(), bytes.end(), reinterpret_cast<char*>(&start.figures));
    start.firstSwapMs = static_cast<double>(start.figures.firstSwapNs - execNs) / 1e6;
    return start;
}

// One start of the floor window; its line parsed into the same figures.
Start FloorStart(const std::filesystem::path& folder, bool egl, int width, int height, double quads,
                 const std::vector<double>& coverages, long frames, long settle) {
    Start start;
    std::string line;
    long long execNs = 0;
    std::string coverage;
    for (const double c : coverages)
        coverage += (coverage.empty() ? "" : ",") + std::to_string(c > 0 ? c : 1);
    if (coverage.empty()) coverage = "1";
    const bool ok =
        RunChild({BEETLE_FLOOR_WINDOW, "--context", egl ? "egl" : "glx", "--size",
                  std::to_string(width) + "x" + std::to_string(height), "--quads",
                  std::to_string(std::max(1L, std::lround(quads))), "--coverage", coverage,
                  "--frames", std::to_string(frames), "--settle", std::to_string(settle)},
                 folder / "floor-shader-cache", true, line, start.peakRssMb, execNs);
    StartFigures& f = start.figures;
    long framesRun = 0;
    if (!ok || std::sscanf(line.c_str(),
                           "first_swap_ns=%lld frames=%ld median_ms=%lf p95_ms=%lf cpu_share=%lf",
                           &f.firstSwapNs, &framesRun, &f.medianMs, &f.p95Ms, &f.cpuShare) != 5)
        return start;
    f.ran = true;
    f.quads = quads;
    f.coverage = Median(coverages);
    start.firstSwapMs = static_cast<double>(f.firstSwapNs - execNs) / 1e6;
    return start;
}

// A fresh data folder for the game, its age known and past the tutorial, as a returning
// player's.
std::filesystem::path FreshFolder() {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("beetle-desktop-bench-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    engine::FileStore store(folder);
    store.SetInt("userAge", 30);
    store.SetInt("tutorialShown", 1);
    store.Save();
    return folder;
}

double Ratio(double game, double floor) {
    return floor > 0 ? game / floor : 0;
}

void StartAndStillMenu(benchmark::State& state, Lengths l, bool* failed) {
    const auto folder = FreshFolder();
    for (auto _ : state) {
        std::vector<double> swap, swapEgl, swapGlx, cpu, cpuFloor, fps, rss, rssFloor;
        // One start of each first, so that every measured one finds its shader cache filled.
        if (!l.brief) {
            GameStart(Kind::StillMenu, folder, 540, 960, l.menuSettle + 1, l.menuSettle);
            FloorStart(folder, true, 540, 960, 1, {1}, l.menuSettle + 1, l.menuSettle);
            FloorStart(folder, false, 540, 960, 1, {1}, l.menuSettle + 1, l.menuSettle);
        }
        for (int round = 0; round < l.rounds; ++round) {
            const Start egl =
                FloorStart(folder, true, 540, 960, 1, {1}, l.menuFrames, l.menuSettle);
            const Start glx =
                FloorStart(folder, false, 540, 960, 1, {1}, l.menuFrames, l.menuSettle);
            const Start game =
                GameStart(Kind::StillMenu, folder, 540, 960, l.menuFrames, l.menuSettle);
            if (!game.figures.ran || !egl.figures.ran || !glx.figures.ran) {
                state.SkipWithError("no window");
                *failed = true;
                break;
            }
            swap.push_back(game.firstSwapMs);
            swapEgl.push_back(egl.firstSwapMs);
            swapGlx.push_back(glx.firstSwapMs);
            cpu.push_back(game.figures.cpuShare * 100);
            cpuFloor.push_back(egl.figures.cpuShare * 100);
            fps.push_back(game.figures.presentedPerSecond);
            rss.push_back(game.peakRssMb);
            rssFloor.push_back(egl.peakRssMb);
        }
        if (swap.empty()) break;
        state.counters["first_swap_ms"] = Median(swap);
        state.counters["floor_egl_first_swap_ms"] = Median(swapEgl);
        state.counters["floor_glx_first_swap_ms"] = Median(swapGlx);
        state.counters["first_swap_ratio_egl"] = Ratio(Median(swap), Median(swapEgl));
        state.counters["first_swap_ratio_glx"] = Ratio(Median(swap), Median(swapGlx));
        state.counters["first_swap_over_egl_ms"] = Median(swap) - Median(swapEgl);
        state.counters["still_menu_cpu_pct"] = Median(cpu);
        state.counters["floor_cpu_pct"] = Median(cpuFloor);
        state.counters["still_menu_cpu_ratio"] = Ratio(Median(cpu), Median(cpuFloor));
        state.counters["still_menu_presented_fps"] = Median(fps);
        state.counters["menu_peak_rss_mb"] = Median(rss);
        state.counters["floor_peak_rss_mb"] = Median(rssFloor);
        state.counters["menu_peak_rss_ratio"] = Ratio(Median(rss), Median(rssFloor));
    }
    std::filesystem::remove_all(folder);
}

void WholeRideInWindow(benchmark::State& state, Lengths l, bool* failed) {
    const auto folder = FreshFolder();
    const long frames = l.rideFrames;
    for (auto _ : state) {
        Start first, later;
        if (!l.brief) {
            first = GameStart(Kind::Ride, folder, 540, 960, frames, 0);
            later = GameStart(Kind::Ride, folder, 540, 960, frames, 0);
        }
        const Start big = GameStart(Kind::Ride, folder, 1080, 1920, frames, 0);
        const StartFigures& b = big.figures;
        const Start floorBig = FloorStart(folder, !RidesThroughGlx(), 1080, 1920, b.quads,
                                          b.Samples(), l.floorBigFrames, 0);
        // The floor's memory in the game's own window size.
        const Start floorSmall =
            FloorStart(folder, !RidesThroughGlx(), 540, 960, 1, {1}, l.floorSmallFrames, 0);
        if ((!l.brief && (!first.figures.ran || !later.figures.ran)) || !b.ran ||
            !floorBig.figures.ran || !floorSmall.figures.ran) {
            state.SkipWithError("no window");
            *failed = true;
            break;
        }
        if (!l.brief) {
            state.counters["first_start_first_swap_ms"] = first.firstSwapMs;
            state.counters["first_start_peak_rss_mb"] = first.peakRssMb;
            state.counters["first_swap_ms"] = later.firstSwapMs;
            state.counters["peak_rss_mb"] = later.peakRssMb;
            state.counters["floor_peak_rss_mb"] = floorSmall.peakRssMb;
            state.counters["peak_rss_ratio"] = Ratio(later.peakRssMb, floorSmall.peakRssMb);
            state.counters["frame_p95_ms_540"] = later.figures.p95Ms;
        }
        state.counters["first_swap_ms_1080"] = big.firstSwapMs;
        state.counters["peak_rss_mb_1080"] = big.peakRssMb;
        state.counters["floor_peak_rss_mb_1080"] = floorBig.peakRssMb;
        state.counters["peak_rss_ratio_1080"] = Ratio(big.peakRssMb, floorBig.peakRssMb);
        state.counters["frame_quads_1080"] = b.quads;
        state.counters["frame_coverage_1080"] = b.coverage;
        state.counters["frame_p95_ms"] = b.p95Ms;
        state.counters["frame_median_ms"] = b.medianMs;
        state.counters["floor_frame_p95_ms"] = floorBig.figures.p95Ms;
        state.counters["frame_p95_ratio"] = Ratio(b.p95Ms, floorBig.figures.p95Ms);
    }
    std::filesystem::remove_all(folder);
}
#endif

}  // namespace

int main(int argc, char** argv) {
    // A start that could not run fails the whole program, so that its smoke run says so.
    bool failed = false;
#if BEETLE_DESKTOP
    // desktop_ride_bench --one-start ride|menu FOLDER W H FRAMES SETTLE FD: one start, its
    // figures written to FD.
    if (argc == 9 && std::string_view(argv[1]) == "--one-start") {
        const Kind kind = std::string_view(argv[2]) == "ride" ? Kind::Ride : Kind::StillMenu;
        const StartFigures figures = RunStart(kind, argv[3], std::atoi(argv[4]), std::atoi(argv[5]),
                                              std::atol(argv[6]), std::atol(argv[7]));
        const int fd = std::atoi(argv[8]);
        const bool sent = write(fd, &figures, sizeof figures) == sizeof figures;
        return sent && figures.ran ? 0 : 1;
    }
    // --brief, ours and not the benchmark library's, is taken out before it reads the rest.
    bool brief = false;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--brief")
            brief = true;
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    const Lengths lengths = LengthsFor(brief);
    benchmark::RegisterBenchmark("StartAndStillMenu", StartAndStillMenu, lengths, &failed)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("WholeRideInWindow", WholeRideInWindow, lengths, &failed)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
#endif
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return failed ? 1 : 0;
}

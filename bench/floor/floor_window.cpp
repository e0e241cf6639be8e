// The desktop's floor: a GLFW window opened as the game opens its own (GLES2, no depth or
// stencil, vsync), drawing textured quads paced to 60 Hz, nothing else. The desktop bench runs
// it beside the game and reports the game's figures as ratios to it. It prints one line,
//   first_swap_ns=N frames=N median_ms=X p95_ms=X cpu_share=X
// the first swap's end on the steady clock (the parent subtracts its own time before exec),
// the frames' times from their start to the end of their swap, and the CPU the process used
// over the frames after the first `--settle` ones, as a share of one core.
//   floor_window [--context egl|glx] [--size WxH] [--quads N] [--coverage C[,C...]]
//                [--frames N] [--settle N]
// Defaults: EGL, 540x960 (the game's window), one quad over the whole window, 120 frames, 30
// settle. A list of coverages (the game's, sampled along a ride) is walked through in order,
// each for an equal share of the frames. Exits 1 when no window could be opened, 2 on a bad
// argument.
#define GLFW_INCLUDE_ES2
#include <GLFW/glfw3.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "floor_quads.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
    bool egl = true;
    int width = 540, height = 960;
    int quads = 1;
    std::vector<double> coverage{1};
    int frames = 120, settle = 30;
};

// "1.5,2,4.25": none on a malformed list.
std::vector<double> Coverages(const std::string& list) {
    std::vector<double> out;
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t end = std::min(list.find(',', start), list.size());
        const std::string item = list.substr(start, end - start);
        char* stop = nullptr;
        const double c = std::strtod(item.c_str(), &stop);
        if (item.empty() || *stop != '\0') return {};
        out.push_back(c);
        start = end + 1;
    }
    return out;
}

bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i], value = argv[i + 1];
        if (name == "--context" && (value == "egl" || value == "glx"))
            o.egl = value == "egl";
        else if (name == "--size" && std::sscanf(value.c_str(), "%dx%d", &o.width, &o.height) == 2)
            continue;
        else if (name == "--quads")
            o.quads = std::atoi(value.c_str());
        else if (name == "--coverage")
            o.coverage = Coverages(value);
        else if (name == "--frames")
            o.frames = std::atoi(value.c_str());
        else if (name == "--settle")
            o.settle = std::atoi(value.c_str());
        else
            return false;
    }
    const bool covers = !o.coverage.empty() && std::all_of(o.coverage.begin(), o.coverage.end(),
                                                           [](double c) { return c > 0; });
    return argc % 2 == 1 && o.width >= 64 && o.height >= 64 && o.quads >= 1 && covers &&
           o.frames >= 1 && o.settle >= 0 && o.settle < o.frames;
}

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!Parse(argc, argv, o)) {
        std::fprintf(stderr, "floor_window: bad arguments (see the file's head)\n");
        return 2;
    }
    if (!glfwInit()) return 1;
    // The game's hints (platform/backend/desktop/glfw_window.cpp), the context API chosen.
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_CREATION_API,
                   o.egl ? GLFW_EGL_CONTEXT_API : GLFW_NATIVE_CONTEXT_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 2);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
    glfwWindowHint(GLFW_DEPTH_BITS, 0);
    glfwWindowHint(GLFW_STENCIL_BITS, 0);
    GLFWwindow* window = glfwCreateWindow(o.width, o.height, "floor", nullptr, nullptr);
    if (!window) {
        const char* why = nullptr;
        glfwGetError(&why);
        std::fprintf(stderr, "floor_window: no window (%s)\n", why ? why : "no reason given");
        glfwTerminate();
        return 1;
    }
    glfwMakeContextCurrent(window);
    glfwSwapInterval(1);
    int fbWidth = 0, fbHeight = 0;
    glfwGetFramebufferSize(window, &fbWidth, &fbHeight);
    int status = 0;
    {
        const floor_bench::FloorQuads quads(fbWidth, fbHeight, o.quads, o.coverage);
        if (!quads.ok()) status = 1;
        std::vector<double> frames;
        Clock::time_point firstSwap, settled, next = Clock::now();
        double settledCpu = 0;
        const auto period =
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60));
        for (int i = 0; status == 0 && i < o.frames && !glfwWindowShouldClose(window); ++i) {
            if (i == o.settle) {
                settled = Clock::now();
                settledCpu = CpuSeconds();
            }
            const Clock::time_point start = Clock::now();
            glfwPollEvents();
            quads.Draw(static_cast<std::size_t>(i) * quads.layouts() /
                       static_cast<std::size_t>(o.frames));
            glfwSwapBuffers(window);
            const Clock::time_point end = Clock::now();
            if (i == 0) firstSwap = end;
            frames.push_back(Seconds(end - start));
            // The game's beat where the swap returns at once (a virtual display's).
            next = std::max(next + period, end);
            std::this_thread::sleep_until(next);
        }
        if (status == 0 && !frames.empty()) {
            const double cpu = (CpuSeconds() - settledCpu) / Seconds(Clock::now() - settled);
            std::sort(frames.begin(), frames.end());
            std::printf("first_swap_ns=%lld frames=%zu median_ms=%.3f p95_ms=%.3f cpu_share=%.4f\n",
                        static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                                   firstSwap.time_since_epoch())
                                                   .count()),
                        frames.size(), frames[frames.size() / 2] * 1000,
                        frames[frames.size() * 95 / 100] * 1000, cpu);
        }
    }
    glfwDestroyWindow(window);
    glfwTerminate();
    return status;
}

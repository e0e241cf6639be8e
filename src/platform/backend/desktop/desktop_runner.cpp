#include "platform/backend/desktop/desktop_runner.h"

#include <chrono>
#include <cstdio>
#include <future>
#include <thread>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/backend/common/scene_screen.h"
#include "platform/backend/desktop/cache_folder.h"
#include "platform/backend/frame_pacer.h"
#include "platform/backend/run_loop.h"
#include "platform/backend/stop_signals.h"
#include "platform/core/engine.h"
#include "platform/render/png_writer.h"
#include "platform/replay/ride_folder.h"
#include "platform/replay/ride_format.h"
#include "platform/replay/ride_shelf.h"
#include "platform/replay/ride_watch.h"
#include "platform/store/data_folder.h"
#include "platform/store/file_store.h"

#if BEETLE_OPENAL
#include "platform/backend/common/open_sound.h"
#include "platform/backend/common/silent_out.h"
#endif

namespace engine {

namespace {

// Baked at the screen's picture density: a page then holds four times the glyphs on a
// 540x960 window.
std::shared_ptr<const Font> LoadFont(float density) {
    std::optional<Font> loaded = Font::LoadDefault(Font::BakeSize * density);
    return loaded ? std::make_shared<const Font>(std::move(*loaded)) : nullptr;
}

// The UI font at the screen's density, baked again when a resize takes the window to
// another step.
class ScreenFont {
  public:
    ScreenFont(std::future<std::shared_ptr<const Font>> first, float density)
        : first_(std::move(first)), density_(density) {}

    void Follow(SceneDrawAssets& assets, const Viewport& vp) {
        if (first_.valid()) assets.font = first_.get();
        const float density = PictureDensity(vp.width, vp.height);
        if (density == density_ || !assets.font) return;
        density_ = density;
        assets.font = LoadFont(density);
    }

  private:
    std::future<std::shared_ptr<const Font>> first_;
    float density_;
};

// The window's framebuffer and the game's screen in it, read once as a frame begins: the
// frame is laid out and drawn for that one size, so a resize while it runs never stretches it.
struct WindowFrame {
    int framebufferWidth = 0;
    int framebufferHeight = 0;
    Viewport viewport;
};

WindowFrame FrameOf(const GlfwWindow& window) {
    const int w = window.framebufferWidth(), h = window.framebufferHeight();
    return {w, h, GameArea(w, h)};
}

void ApplyScreen(DeviceInfo& device, const Viewport& vp) {
    device.screenWidth = vp.width;
    device.screenHeight = vp.height;
    device.safeArea = {0, 0, static_cast<float>(vp.width), static_cast<float>(vp.height)};
}

// The sound device is opened once the first frame is on the screen: opening it (ALSA reads
// its configuration) would otherwise compete with the window's. Until it comes the game plays
// on silence, and its looping music and hum begin on the device when it does. Without OpenAL
// in the build, the engine's recording mixer from the start.
class LateSound {
  public:
    explicit LateSound(bool mute) : mute_(mute) {}

    static std::unique_ptr<AudioOut> Standing() {
#if BEETLE_OPENAL
        return std::make_unique<SilentOut>();
#else
        return nullptr;
#endif
    }
    // After a frame was presented: the first starts the opening on a worker.
    void AfterPresent() {
#if BEETLE_OPENAL
        if (asked_) return;
        asked_ = true;
        opening_ = std::async(std::launch::async, [mute = mute_] { return OpenSound(mute); });
#endif
    }
    // Between frames, on the engine's thread: the device, once it is open.
    void HandOver(Engine& engine) {
        if (!opening_.valid() ||
            opening_.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            return;
        engine.audio().SetOut(opening_.get());
    }

  private:
    [[maybe_unused]] bool mute_;  // read only where the build has OpenAL
    bool asked_ = false;
    std::future<std::unique_ptr<AudioOut>> opening_;
};

// Pictures are painted into large buffers that live only until they are on the GPU. glibc
// would start keeping freed blocks of that size in its pools after the first one, so they
// would stay resident; with a fixed threshold every such block goes back to the system.
void ReturnLargeBlocksWhenFreed() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

// Mesa's software renderer frees most of what it allocates for a frame, and the painters and
// sound makers what they made a picture or a clip with, but glibc keeps the freed blocks
// resident while longer-lived ones sit between them: over a ride that grew the process by
// some ten megabytes it never used again. Handing the free pages back takes well under a
// millisecond, so it is done once a second, after a frame is shown.
class FreedMemoryReturn {
  public:
    void AfterFrame(double now) {
#if defined(__GLIBC__)
        if (now - last_ < 1.0) return;
        last_ = now;
        malloc_trim(0);
#else
        (void)now;
#endif
    }

  private:
    double last_ = 0;
};

// The window as the run loop's host: the real clock (or the run's fixed step when a
// screenshot is asked for), the window's events, its focus, and the scenes drawn with GLES2.
class DesktopHost final : public RunHost {
  public:
    DesktopHost(const HeadlessOptions& run, const DesktopOptions& desktop, GlfwWindow& window,
                Gles2Device& gpu, ScreenFont& font, Engine& runEngine)
        : run_(run),
          desktop_(desktop),
          window_(window),
          screen_(gpu, desktop.materialTexture),
          font_(font),
          sound_(desktop.mute),
          pacer_(window.refreshHz()),
          last_(window.Seconds()),
          runEngine_(runEngine) {}

    bool Poll(Engine& engine) override {
        if (window_.ShouldClose()) return false;
        if (desktop_.resizeWindow)
            if (const auto size = desktop_.resizeWindow(engine))
                window_.Resize((*size)[0], (*size)[1]);
        window_.PollEvents();
        return true;
    }
    // A fixed-step run (a screenshot) keeps going whatever the window's focus.
    bool Paused() const override { return !fixedStep() && window_.paused(); }
    void WhilePaused() override { window_.WaitEvents(0.1); }

    double BeginFrame(Engine& engine) override {
        start_ = window_.Seconds();
        sound_.HandOver(engine);
        frame_ = FrameOf(window_);
        ApplyScreen(engine.device(), frame_.viewport);
        font_.Follow(screen_.assets(), frame_.viewport);
        // A clock's delta in whole microseconds, which a ride's recording keeps in a byte or two.
        const double delta = fixedStep() ? run_.step : ride_format::ToMicros(start_ - last_);
        last_ = start_;
        return delta;
    }

    // A watched ride takes no input from the window (closing it still ends the run), and it
    // has the run's sound meanwhile; afterwards the run's clock starts afresh, so its next
    // frame is an ordinary one.
    void Watch(Engine* watched) override {
        watched_ = watched;
        screen_.Forget();
        if (watched) {
            window_.SetInputSink(nullptr);
            return;
        }
        window_.SetInputSink(&runEngine_.inputCollector());
        last_ = window_.Seconds();
    }
    // The sound device, should it open now, is the watched ride's (a replay's run has no
    // other); it comes back to the run with the ride's end.
    void BeginWatchedFrame(Engine& watched) override {
        start_ = window_.Seconds();
        last_ = start_;
        frame_ = FrameOf(window_);
        sound_.HandOver(watched);
        font_.Follow(screen_.assets(), frame_.viewport);
    }

    // A frame that would show what the window shows already is neither drawn nor swapped,
    // unless a screenshot or a test reads it; either way the frame keeps to the display's
    // beat, which a swap that returns at once (or none) would not.
    int Present(Engine& engine, bool last) override {
        int failed = 0;
        const int fbWidth = frame_.framebufferWidth, fbHeight = frame_.framebufferHeight;
        // A recorded ride keeps the shape of the screen it was played on.
        const Viewport vp = &engine == watched_
                                ? ScreenOfItsShape(fbWidth, fbHeight, engine.device().screenWidth,
                                                   engine.device().screenHeight)
                                : frame_.viewport;
        // What the player sees: the whole window, the surround of a landscape one too.
        const Viewport whole{0, 0, fbWidth, fbHeight};
        if (window_.TakeDamage()) screen_.Forget();
        const bool changed = screen_.Build(engine, {vp, fbWidth, fbHeight}, &engine == watched_);
        bool drawn = false;
        const auto draw = [this, &drawn] {
            if (drawn) return;
            screen_.Draw();
            drawn = true;
        };
        const bool screenshot = desktop_.screenshot && last;
        if (changed || screenshot || desktop_.drawEveryFrame) draw();
        if (desktop_.onFrameDrawn)
            desktop_.onFrameDrawn(engine, [this, whole, &draw] {
                draw();
                return screen_.gpu().ReadPixels(whole);
            });
        if (screenshot && !WritePng(screen_.gpu().ReadPixels(whole), *desktop_.screenshot)) {
            std::fprintf(stderr, "beetle: cannot write the screenshot '%s'\n",
                         desktop_.screenshot->c_str());
            failed = 4;
        }
        if (drawn) {
            if (desktop_.onFramePresented)
                desktop_.onFramePresented(
                    engine, [this, whole] { return screen_.gpu().ReadPixels(whole); });
            window_.Swap();
            if (!last) sound_.AfterPresent();
        }
        freedMemory_.AfterFrame(window_.Seconds());  // in the frame's time, as a player feels it
        if (desktop_.onFrameTime) desktop_.onFrameTime(engine, window_.Seconds() - start_);
        if (!fixedStep() && !last) Pace();
        return failed;
    }

  private:
    bool fixedStep() const { return desktop_.screenshot.has_value(); }
    // A run on the fixed step goes as fast as it can: its time is not the clock's.
    void Pace() {
        const double wait = pacer_.WaitAfter(window_.Seconds());
        if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }

    const HeadlessOptions& run_;
    const DesktopOptions& desktop_;
    GlfwWindow& window_;
    SceneScreen screen_;
    ScreenFont& font_;
    LateSound sound_;
    FreedMemoryReturn freedMemory_;
    FramePacer pacer_;
    double last_;
    double start_ = 0;
    WindowFrame frame_;
    Engine& runEngine_;
    const Engine* watched_ = nullptr;  // the recorded ride shown, while one is
};

}  // namespace

int RunDesktop(const HeadlessOptions& run, const DesktopOptions& desktop) {
    const StopSignals stopSignals;
    ReturnLargeBlocksWhenFreed();
    // What needs no window is made beside its opening, which is most of a start: the saved
    // preferences and the UI font. The sound device waits for the first frame (LateSound).
    const std::filesystem::path dataFolder =
        run.dataDir ? std::filesystem::path(*run.dataDir) : DefaultDataFolder();
    auto store = std::async(std::launch::async,
                            [dataFolder] { return std::make_unique<FileStore>(dataFolder); });
    // The window's density as asked; a high-density screen bakes the font again at once.
    const float askedDensity = PictureDensity(desktop.window.width, desktop.window.height);
    ScreenFont font(
        std::async(std::launch::async, [askedDensity] { return LoadFont(askedDensity); }),
        askedDensity);

    std::string error;
    std::unique_ptr<GlfwWindow> window = GlfwWindow::Open(desktop.window, error);
    if (!window) {
        std::fprintf(stderr, "beetle: %s; %s\n", error.c_str(), NoWindowHint);
        return 1;
    }
    gles2::ProgramCache shaderCache;
    if (const std::filesystem::path folder = CacheFolderFor(run.dataDir); !folder.empty()) {
        shaderCache.file = folder / "gles2-program.bin";
        shaderCache.procs = &GlfwWindow::ProcAddress;
    }
    std::unique_ptr<Gles2Device> gpu = Gles2Device::Create(error, shaderCache);
    if (!gpu) {
        std::fprintf(stderr, "beetle: the GLES2 device failed: %s\n", error.c_str());
        return 1;
    }

    EngineSetup setup;
    setup.seed = run.seed;
    setup.device.platform = "desktop";
    setup.device.systemLanguage = SystemLanguageOf(run);
    ApplyScreen(setup.device, FrameOf(*window).viewport);
    setup.device.dpi = window->dpi();
    setup.store = store.get();
    setup.audioOut = LateSound::Standing();
    setup.sdk = run.sdk;
    setup.sdk.dataFolder = dataFolder;
    Engine engine(std::move(setup));
    RouteLog(engine, run, dataFolder);
    Log::Info(
        "window: OpenGL ES 2.0 through " + window->contextApi() +
        (window->eglRefusal().empty() ? "" : " (EGL gave none: " + window->eglRefusal() + ")"));
    RideRecorder::Of(engine).KeepWith(FolderRideKeeper(engine, dataFolder));
    window->SetInputSink(&engine.inputCollector());
    if (run.setup) run.setup(engine);

    // The game may ask to watch the kept best ride, which the host then plays in the window.
    if (run.rideScenes)
        RideWatch::Of(engine).Offer(RideWatch::InFile(dataFolder / BestRideName), run.rideRules);
    DesktopHost host(run, desktop, *window, *gpu, font, engine);
    const int exitCode = RunSession(engine, host, run, stopSignals).Run();
    window->SetInputSink(nullptr);
    return exitCode;
}

}  // namespace engine

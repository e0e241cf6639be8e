#include "platform/backend/desktop/desktop_runner.h"

#include <cstdio>
#include <future>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/backend/desktop/cache_folder.h"
#include "platform/backend/material_textures.h"
#include "platform/backend/stop_signals.h"
#include "platform/core/engine.h"
#include "platform/render/draw/scene_draw.h"
#include "platform/render/gles2/gles2_device.h"
#include "platform/render/png_writer.h"
#include "platform/store/data_folder.h"
#include "platform/store/file_store.h"

#if BEETLE_OPENAL
#include "platform/backend/desktop/openal_out.h"
#include "platform/backend/desktop/silent_out.h"
#endif

namespace engine {

namespace {

// The size labels are baked at: the biggest the game asks for at the reference resolution,
// times the screen's picture density, so glyphs are baked no bigger than they show (a page
// then holds four times the glyphs on a 540x960 window) and are never shrunk much.
constexpr float FontBakeSize = 96;

std::shared_ptr<const Font> LoadFont(float density) {
    std::optional<Font> loaded = Font::LoadDefault(FontBakeSize * density);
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

void ApplyScreen(DeviceInfo& device, const GlfwWindow& window) {
    const Viewport vp = window.viewport();
    device.screenWidth = vp.width;
    device.screenHeight = vp.height;
    device.safeArea = {0, 0, static_cast<float>(vp.width), static_cast<float>(vp.height)};
}

// OpenAL when the build has it and a device answers, else silence; without OpenAL in the
// build, the engine's recording mixer.
std::unique_ptr<AudioOut> OpenSound([[maybe_unused]] bool mute) {
#if BEETLE_OPENAL
    auto warn = [](std::string_view w) {
        std::fprintf(stderr, "beetle: %.*s\n", static_cast<int>(w.size()), w.data());
    };
    if (std::unique_ptr<OpenAlOut> al = OpenAlOut::Open(warn)) {
        al->SetMasterGain(mute ? 0.0f : 1.0f);
        return al;
    }
    return std::make_unique<SilentOut>();
#else
    return nullptr;
#endif
}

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

}  // namespace

int RunDesktop(const HeadlessOptions& run, const DesktopOptions& desktop) {
    const StopSignals stopSignals;
    ReturnLargeBlocksWhenFreed();
    // What needs no window is made beside its opening, which is most of a start: the saved
    // preferences, the sound output and the UI font.
    const std::filesystem::path dataFolder =
        run.dataDir ? std::filesystem::path(*run.dataDir) : DefaultDataFolder();
    auto store = std::async(std::launch::async,
                            [dataFolder] { return std::make_unique<FileStore>(dataFolder); });
    auto sound = std::async(std::launch::async, [mute = desktop.mute] { return OpenSound(mute); });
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
    ApplyScreen(setup.device, *window);
    setup.device.dpi = window->dpi();
    setup.store = store.get();
    setup.audioOut = sound.get();
    setup.sdk = run.sdk;
    setup.sdk.dataFolder = dataFolder;
    Engine engine(std::move(setup));
    RouteLog(engine, run, dataFolder);
    window->SetInputSink(&engine.inputCollector());
    if (run.setup) run.setup(engine);

    SceneDrawAssets assets;
    assets.materialTexture = MaterialTexturesOf(desktop.materialTexture);
    DrawList list;

    const bool fixedStep = desktop.screenshot.has_value();
    int exitCode = 0;
    long ran = 0;
    double last = window->Seconds();
    FreedMemoryReturn freedMemory;
    while (ran < run.frames && !window->ShouldClose()) {
        if (const int signal = stopSignals.Caught()) {
            exitCode = StopSignals::ExitCode(signal);
            break;
        }
        window->PollEvents();
        // A fixed-step run (a screenshot) keeps going whatever the window's focus.
        if (!fixedStep) engine.SetFocused(!window->paused());
        if (!fixedStep && window->paused()) {
            window->WaitEvents(0.1);
            continue;  // the time away comes as one long delta, which the engine clamps
        }
        const double start = window->Seconds();
        ApplyScreen(engine.device(), *window);
        font.Follow(assets, window->viewport());
        if (run.beforeFrame) {
            if (const HeadlessControl c = run.beforeFrame(engine); c.stop) {
                exitCode = c.exitCode;
                break;
            }
        }
        engine.Frame(fixedStep ? run.step : start - last);
        last = start;
        ++ran;
        bool stop = false;
        if (run.afterFrame) {
            if (const HeadlessControl c = run.afterFrame(engine); c.stop) {
                exitCode = c.exitCode;
                stop = true;
            }
        }
        DrawScene(engine, assets, list);
        const Viewport vp = window->viewport();
        gpu->Draw(list, vp, window->framebufferWidth(), window->framebufferHeight());
        if (desktop.onFrameDrawn)
            desktop.onFrameDrawn(engine, [&gpu, vp] { return gpu->ReadPixels(vp); });
        if (desktop.screenshot && (ran == run.frames || stop) &&
            !WritePng(gpu->ReadPixels(vp), *desktop.screenshot)) {
            std::fprintf(stderr, "beetle: cannot write the screenshot '%s'\n",
                         desktop.screenshot->c_str());
            exitCode = 4;
        }
        window->Swap();
        freedMemory.AfterFrame(window->Seconds());  // in the frame's time, as a player feels it
        if (desktop.onFrameTime) desktop.onFrameTime(engine, window->Seconds() - start);
        if (stop) break;
    }
    window->SetInputSink(nullptr);
    engine.prefs().Save();
    std::fprintf(run.summaryOnStderr ? stderr : stdout,
                 "beetle: %ld frames, %.2f s of game time, scene '%s'\n", ran, engine.time().time,
                 engine.ActiveSceneName().c_str());
    return exitCode;
}

}  // namespace engine

// The desktop program's window: GLFW with the GLES2 device, the game's own art.
#include "app/app_main.h"
#include "app/material_pictures.h"
#include "app/program_window.h"
#include "platform/backend/desktop/desktop_runner.h"
#include "platform/backend/http/httplib_transport.h"

namespace beetle {

ProgramWindow ThisProgramWindow() {
    // Starting from the windowless set keeps headless and replayFile, which this program still
    // needs for --headless and --verify.
    ProgramWindow window = WindowOfNone();
    window.http = [] { return std::make_shared<engine::HttplibTransport>(); };
    window.open = [](const Flags& flags, const TraceProviders&) -> WindowRun {
        engine::DesktopOptions desktop;
        desktop.window.width = flags.windowWidth;
        desktop.window.height = flags.windowHeight;
        desktop.mute = flags.mute;
        // Glx selects the Native context; a value other than Egl or Glx falls to EglFirst.
        desktop.window.contextApi = flags.glApi == GlApi::Egl   ? engine::ContextApi::Egl
                                    : flags.glApi == GlApi::Glx ? engine::ContextApi::Native
                                                                : engine::ContextApi::EglFirst;
        desktop.screenshot = flags.screenshot;
        desktop.materialTexture = GameMaterialPictures();
        // Captures desktop by value because the returned function is called after this one has
        // ended and its locals are gone. The flags are therefore read once, when the window is
        // opened.
        return [desktop](const engine::HeadlessOptions& options) {
            return engine::RunDesktop(options, desktop);
        };
    };
    return window;
}

}  // namespace beetle

// The program built without a window backend (no GLFW or GLES2 at hand): every run is headless.
#include "app/app_main.h"
#include "app/program_window.h"
#include "platform/backend/http/httplib_transport.h"

namespace beetle {

ProgramWindow ThisProgramWindow() {
    ProgramWindow window = WindowOfNone();
    window.http = [] { return std::make_shared<engine::HttplibTransport>(); };
    return window;
}

}  // namespace beetle

// The program built without a window backend (no GLFW or GLES2 at hand): every run is headless.
#include "app/program_window.h"

namespace beetle {

ProgramWindow ThisProgramWindow() {
    return {};
}

}  // namespace beetle

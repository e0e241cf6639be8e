// The page's floor: the least a page in the game's shell (web/) can do before its first
// frame: a WebGL 1 context made as the game makes its own (no alpha, depth, stencil or
// antialiasing), one textured quad drawn on every animation frame, and the shell told of the
// first one as the game tells it (Module.onFirstFrame, which sets window.beetleFirstFrame).
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <memory>

#include "floor_quads.h"

namespace {

EM_JS(void, floor_first_frame, (), {
    if (Module["onFirstFrame"]) Module["onFirstFrame"]();
});

struct FloorPage {
    std::unique_ptr<floor_bench::FloorQuads> quads;
    bool shown = false;
};

void Frame(void* self) {
    FloorPage& page = *static_cast<FloorPage*>(self);
    page.quads->Draw();
    if (!page.shown) floor_first_frame();
    page.shown = true;
}

}  // namespace

int main() {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.majorVersion = 1;
    attributes.minorVersion = 0;
    // The canvas at the page's pixels, as the game fits it.
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    const double ratio = emscripten_get_device_pixel_ratio();
    const int width = static_cast<int>(std::lround(cssWidth * ratio));
    const int height = static_cast<int>(std::lround(cssHeight * ratio));
    emscripten_set_canvas_element_size("#canvas", width, height);
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context("#canvas", &attributes);
    if (context <= 0) return 1;
    emscripten_webgl_make_context_current(context);
    FloorPage page;
    page.quads = std::make_unique<floor_bench::FloorQuads>(width > 0 ? width : 1,
                                                           height > 0 ? height : 1, 1, 1.0);
    // No return from here, as in the game: the page's loop calls Frame on every animation
    // frame, and `page` stays where it is.
    emscripten_set_main_loop_arg(Frame, &page, 0, EM_TRUE);
    return 0;
}

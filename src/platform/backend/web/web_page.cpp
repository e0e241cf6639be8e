/*
 * Small scripts embedded with EM_JS ask or tell the page, and plain C++ functions wrap them in
 * ordinary types. Each call asks the browser afresh, and answers come back as ints, as a heap
 * string or as floats written into the module's memory. FitCanvas uses Emscripten's own HTML5
 * calls instead, and also changes the canvas. Telling a page that has not defined the matching
 * hook does nothing.
 */
#include "platform/backend/web/web_page.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstdlib>
#include <memory>

namespace engine {

namespace {

// A hidden element padded by the insets: env() is known to style only, so the page's style
// resolves it and the script reads the padding back in pixels.
EM_JS(void, beetle_page_insets, (float* out), {
    var probe = document.getElementById("beetle-safe-area");
    if (!probe) {
        // Made on the first call and found by its id afterwards; document.body must exist by then.
        probe = document.createElement("div");
        probe.id = "beetle-safe-area";
        probe.style.cssText = "position:fixed;left:0;top:0;width:0;height:0;visibility:hidden;" +
                              "pointer-events:none;padding:env(safe-area-inset-top) " +
                              "env(safe-area-inset-right) env(safe-area-inset-bottom) " +
                              "env(safe-area-inset-left)";
        document.body.appendChild(probe);
    }
    var style = getComputedStyle(probe);
    var values = [ style.paddingTop, style.paddingRight, style.paddingBottom, style.paddingLeft ];
    for (var i = 0; i < 4; ++i)
        HEAPF32[(out >> 2) + i] = parseFloat(values[i]) || 0;
});

EM_JS(char*, beetle_page_language, (), { return allocateUTF8(navigator.language || ""); });

// Only an explicit false counts as offline; a browser without the property counts as online.
EM_JS(int, beetle_page_online, (), { return navigator.onLine == false ? 0 : 1; });

EM_JS(int, beetle_page_touch_screen, (),
      { return (navigator.maxTouchPoints || 0) > 0 || "ontouchstart" in window ? 1 : 0; });

EM_JS(int, beetle_page_vibrates, (), { return typeof navigator.vibrate == "function" ? 1 : 0; });

// The pointer is a byte address, so >> 2 makes it an index of 32-bit ints: address 1024 is element
// 256. An empty pattern passes an empty list, which stops a vibration still running.
EM_JS(void, beetle_page_vibrate, (const int* pattern, int count), {
    var ms = [];
    for (var i = 0; i < count; ++i)
        ms.push(HEAP32[(pattern >> 2) + i]);
    try {
        navigator.vibrate(ms);
    } catch (e) {
        // a browser that refuses (no gesture yet, a frame without the right) stays still
    }
});

// page.js's phone part holds the lock; a page without it (the floor page) keeps none.
EM_JS(void, beetle_page_awake, (int awake), {
    if (window["BeetlePhone"]) window["BeetlePhone"]["keepAwake"](!!awake);
});

EM_JS(void, beetle_page_first_frame, (), {
    if (Module["onFirstFrame"]) Module["onFirstFrame"]();
});

EM_JS(void, beetle_page_no_webgl, (const char* why), {
    if (Module["onNoWebGl"]) Module["onNoWebGl"](UTF8ToString(why));
});

}  // namespace

PageSize FitCanvas() {
    PageSize size;
    double w = 0, h = 0;
    emscripten_get_element_css_size(CanvasSelector, &w, &h);
    size.cssWidth = static_cast<float>(w);
    size.cssHeight = static_cast<float>(h);
    const double ratio = emscripten_get_device_pixel_ratio();
    size.pixelRatio = ratio > 0 ? static_cast<float>(ratio) : 1;
    // Rounded to whole pixels, halves up: 390.5 CSS pixels at ratio 3 are 1171.5, so 1172.
    size.framebufferWidth = static_cast<int>(std::lround(w * size.pixelRatio));
    size.framebufferHeight = static_cast<int>(std::lround(h * size.pixelRatio));
    int haveW = 0, haveH = 0;
    emscripten_get_canvas_element_size(CanvasSelector, &haveW, &haveH);
    // Setting a canvas's size clears its picture even when the size is the same, so it is set only
    // on a difference.
    if (haveW != size.framebufferWidth || haveH != size.framebufferHeight)
        emscripten_set_canvas_element_size(CanvasSelector, size.framebufferWidth,
                                           size.framebufferHeight);
    return size;
}

PageInsets ReadInsets() {
    // The order top, right, bottom, left is shared by the script and PageInsets; change it in
    // both.
    float v[4] = {0, 0, 0, 0};
    beetle_page_insets(v);
    return {v[0], v[1], v[2], v[3]};
}

std::string BrowserLanguage() {
    // allocateUTF8 takes the memory with malloc, so it has to be released with free, not delete.
    const std::unique_ptr<char, decltype(&std::free)> tag(beetle_page_language(), &std::free);
    return tag ? std::string(tag.get()) : std::string();
}

bool BrowserOnline() {
    return beetle_page_online() != 0;
}

bool BrowserTouchScreen() {
    return beetle_page_touch_screen() != 0;
}

bool PageVibrates() {
    return beetle_page_vibrates() != 0;
}

void VibratePage(const std::vector<int>& pattern) {
    beetle_page_vibrate(pattern.data(), static_cast<int>(pattern.size()));
}

void TellPageAwake(bool awake) {
    beetle_page_awake(awake ? 1 : 0);
}

void TellPageFirstFrame() {
    beetle_page_first_frame();
}

void TellPageNoWebGl(const std::string& why) {
    beetle_page_no_webgl(why.c_str());
}

}  // namespace engine

// What the page tells the game, read through its scripts: the canvas's size in CSS pixels and
// the device pixel ratio, the safe-area insets, the browser's language and online state, and
// whether it vibrates; and what the game tells the page (its first drawn frame, a missing
// WebGL, a vibration, whether the screen should stay awake). The canvas is the
// page's element with the id "canvas", which fills the window.
#pragma once

#include <string>
#include <vector>

#include "platform/backend/web/safe_area.h"

namespace engine {

inline constexpr const char* CanvasSelector = "#canvas";

struct PageSize {
    float cssWidth = 0, cssHeight = 0;
    float pixelRatio = 1;
    int framebufferWidth = 0, framebufferHeight = 0;  // what the canvas should hold
};

// The canvas's size now; sets the canvas's own pixel size to match when it differs.
PageSize FitCanvas();
PageInsets ReadInsets();
std::string BrowserLanguage();  // navigator.language, e.g. "en-US"
bool BrowserOnline();           // navigator.onLine
bool BrowserTouchScreen();      // navigator.maxTouchPoints > 0, or touch events exist

// Whether the browser has navigator.vibrate (a phone's Chrome does; Safari does not).
bool PageVibrates();
// navigator.vibrate with the pattern, milliseconds on, off, on, ...
void VibratePage(const std::vector<int>& pattern);
// The page holds the screen's wake lock while told true, and lets it go when told false.
void TellPageAwake(bool awake);

// The page's loader hears of the first drawn frame (and hides its loading bar).
void TellPageFirstFrame();
// The page shows its message for browsers without WebGL.
void TellPageNoWebGl(const std::string& why);

}  // namespace engine

// The browser backend's run: a WebGL 1 context on the page's canvas, a host of the one run loop
// (run_loop.h) stepped on the browser's animation frames, paused while the page is hidden, the
// preferences saved as it hides or goes, the sound resumed as it shows again; the phone's
// vibration as the engine's haptics, the screen kept awake as the options ask, the stand-in
// leaderboard in the page's storage. It parses no command line.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/backend/material_textures.h"
#include "platform/backend/run_options.h"

namespace engine {

class Engine;

// What the page may ask the running game, by name, as Module.query(name, argument): an argument
// in, one JSON text out ("null" for an unknown name). Browser tests read the game through these
// (its trace line, where a control is). The backend answers these itself: "page" (a point in
// screen pixels, "x y", as CSS pixels on the page), "device" (the device facts), "math" (the
// ride math's fingerprint, core/math_fingerprint.h), "replay" (the last ride's recording) and
// "watch" (the watched ride, run_loop.h's WatchReport).
using WebQuery = std::function<std::string(Engine&, std::string_view argument)>;

struct WebOptions {
    bool mute = false;
    MaterialPictures materialTexture;
    std::map<std::string, WebQuery, std::less<>> queries;
    // Asked after every frame: whether the screen should stay awake (a ride runs). The page
    // holds its wake lock while this says so and the page shows; empty: never.
    std::function<bool(Engine&)> keepAwake;
};

// Starts the run and hands the page's event loop the frames; it returns only when the page
// has no WebGL (1, after telling the page) and so leaves main() running: what the caller has
// on its stack stays where it is for the hooks, as the page's loop never unwinds it. A hook
// that stops the run stops the frames, saves the preferences and prints the summary.
int RunWeb(const HeadlessOptions& run, const WebOptions& web);

}  // namespace engine

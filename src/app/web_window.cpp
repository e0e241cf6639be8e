// The page's program: the game's frames through the web backend, with the queries that let the
// page read the game the way the trace and the autoplay driver do: "trace" (this frame's trace
// line), "press" (the centre on screen of the button labelled the argument, else of the UI
// object of that name; null when there is none), "pref" (the stored value under the
// argument's key; null when unset) and "verify" (the base64 ride recording of the argument
// played as the native --verify plays it, so that a test holds both builds to one final state).
#include "app/program_window.h"

#include <optional>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

#include "app/driver/ride_replay_run.h"
#include "app/driver/trace_writer.h"
#include "app/driver/ui_lookup.h"
#include "app/driver/ui_press_point.h"
#include "app/material_pictures.h"
#include "platform/backend/web/fetch_transport.h"
#include "platform/backend/web/web_runner.h"
#include "platform/core/engine.h"
#include "platform/replay/base64.h"

namespace beetle {

namespace {

std::string PressQuery(engine::Engine& engine, std::string_view what) {
    std::optional<engine::Vec2> at;
    if (const engine::GameObject* button = ButtonLabelled(engine, what))
        at = PressPoint(*button);
    else
        at = UiObjectCentre(engine, what);
    if (!at) return "null";
    return nlohmann::json{{"x", at->x}, {"y", at->y}}.dump();
}

std::string PrefQuery(engine::Engine& engine, std::string_view key) {
    const auto& values = engine.prefs().values();
    const auto found = values.find(key);
    if (found == values.end()) return "null";
    return std::visit([](const auto& v) { return nlohmann::json(v).dump(); }, found->second);
}

// {"score", "stated", "state", "frames"} as --verify prints them, or {"error"} for a refused
// file. The ride plays in an engine of its own; the page's stands between two of its frames.
std::string VerifyQuery(engine::Engine&, std::string_view base64) {
    const std::optional<std::string> file = engine::FromBase64(base64);
    if (!file) return nlohmann::json{{"error", "not base64"}}.dump();
    const RecordingPlay play = PlayRecording(*file);
    if (!play.error.empty()) return nlohmann::json{{"error", play.error}}.dump();
    return nlohmann::json{{"score", play.state.score},
                          {"stated", play.header.finalScore},
                          {"state", play.state.HashText()},
                          {"frames", play.state.frames}}
        .dump();
}

// The page is the window; the trace reaches it through the page's queries.
WindowRun WebRun(const Flags& flags, TraceProviders trace) {
    engine::WebOptions web;
    web.mute = flags.mute;
    web.materialTexture = GameMaterialPictures();
    web.queries.emplace("trace", [trace = std::move(trace)](engine::Engine& e, std::string_view) {
        return TraceFrame(e, trace).dump();
    });
    web.queries.emplace("press", PressQuery);
    web.queries.emplace("pref", PrefQuery);
    web.queries.emplace("verify", VerifyQuery);
    return [web](const engine::HeadlessOptions& options) { return engine::RunWeb(options, web); };
}

}  // namespace

ProgramWindow ThisProgramWindow() {
    ProgramWindow window;
    window.refuse = [](const Flags& flags) -> std::string {
        if (flags.ads || flags.screenshot || flags.trace || flags.verify)
            return "--ads, --screenshot, --trace and --verify need a run outside the browser";
        return {};
    };
    window.open = [](const Flags& flags, const TraceProviders& trace) {
        return WebRun(flags, trace);
    };
    window.http = [] { return std::make_shared<engine::FetchTransport>(); };
    return window;
}

}  // namespace beetle

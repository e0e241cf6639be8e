/*
 * Sets up the browser run: fills the web backend's options from the flags and registers the
 * queries the page can ask. Each query gets the engine and a text argument and answers with JSON
 * text, where "null" stands for nothing found.
 */
#include "app/web_run.h"

#include <optional>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

#include "app/driver/trace_writer.h"
#include "app/driver/ui_lookup.h"
#include "app/driver/ui_press_point.h"
#include "app/material_pictures.h"
#include "platform/backend/web/web_runner.h"
#include "platform/core/engine.h"

namespace beetle {

namespace {

std::string PressQuery(engine::Engine& engine, std::string_view what) {
    std::optional<engine::Vec2> at;
    // A button's label takes precedence over an object's name, so the name is tried only when no
    // button reads this text.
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
    // The visit writes whichever type the preference holds as JSON of that type.
    return std::visit([](const auto& v) { return nlohmann::json(v).dump(); }, found->second);
}

}  // namespace

std::function<int(const engine::HeadlessOptions&)> WebRun(const Flags& flags,
                                                          TraceProviders trace) {
    engine::WebOptions web;
    web.mute = flags.mute;
    web.materialTexture = GameMaterialPictures();
    web.queries.emplace("trace", [trace = std::move(trace)](engine::Engine& e, std::string_view) {
        return TraceFrame(e, trace).dump();
    });
    web.queries.emplace("press", PressQuery);
    web.queries.emplace("pref", PrefQuery);
    // Captures the options by value because the returned function runs after this call has ended.
    return [web](const engine::HeadlessOptions& options) { return engine::RunWeb(options, web); };
}

}  // namespace beetle

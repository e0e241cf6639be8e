// The page's program: the game's frames through the web backend, with the queries that let the
// page read the game the way the trace and the autoplay driver do: "trace" (this frame's trace
// line), "press" (the centre on screen of the button labelled the argument, else of the UI
// object of that name; null when there is none), "pref" (the stored value under the
// argument's key; null when unset), "verify" (the base64 ride recording of the argument
// played as the native --verify plays it, so that a test holds both builds to one final state),
// "haptics" (the vibration cues so far) and "leaderboard" (what the menu's leaderboard shows);
// and what keeps the screen awake: a running ride.
#include "app/program_window.h"

#include <optional>
#include <string>
#include <variant>

#include "app/driver/ride_replay_run.h"
#include "app/driver/trace_writer.h"
#include "app/driver/ui_lookup.h"
#include "app/driver/ui_press_point.h"
#include "app/material_pictures.h"
#include "platform/backend/web/fetch_transport.h"
#include "platform/backend/web/web_runner.h"
#include "platform/core/engine.h"
#include "platform/core/haptics.h"
#include "platform/core/json_write.h"
#include "platform/replay/base64.h"
#include "platform/ui/text.h"
#include "ride/time_manager.h"
#include "services/leaderboard_player_item.h"
#include "services/leaderboard_popup.h"

namespace beetle {

namespace {

using engine::json::Value;

// An object of the given members, as a query answers.
std::string ObjectText(std::initializer_list<std::pair<const char*, Value>> members) {
    Value object = Value::Object();
    for (const auto& [key, value] : members)
        object[key] = value;
    return engine::json::Write(object);
}

std::string PressQuery(engine::Engine& engine, std::string_view what) {
    std::optional<engine::Vec2> at;
    if (const engine::GameObject* button = ButtonLabelled(engine, what))
        at = PressPoint(*button);
    else
        at = UiObjectCentre(engine, what);
    if (!at) return "null";
    return ObjectText({{"x", at->x}, {"y", at->y}});
}

std::string PrefQuery(engine::Engine& engine, std::string_view key) {
    const auto& values = engine.prefs().values();
    const auto found = values.find(key);
    if (found == values.end()) return "null";
    return std::visit([](const auto& v) { return engine::json::Write(Value(v)); }, found->second);
}

// {"score", "stated", "state", "frames"} as --verify prints them, or {"error"} for a refused
// file. The ride plays in an engine of its own; the page's stands between two of its frames.
std::string VerifyQuery(engine::Engine&, std::string_view base64) {
    const std::optional<std::string> file = engine::FromBase64(base64);
    if (!file) return ObjectText({{"error", "not base64"}});
    const RecordingPlay play = PlayRecording(*file);
    if (!play.error.empty()) return ObjectText({{"error", play.error}});
    return ObjectText({{"score", play.state.score},
                       {"stated", play.header.finalScore},
                       {"state", play.state.HashText()},
                       {"frames", play.state.frames}});
}

// {"played": {cue: count}, "held": {cue: count}}: the vibration cues that went to the phone's
// motor, and those the player's switch kept from it.
std::string HapticsQuery(engine::Engine& engine, std::string_view) {
    const engine::Haptics& haptics = engine::Haptics::Of(engine);
    Value played = Value::Object(), held = Value::Object();
    for (const engine::HapticCue cue :
         {engine::HapticCue::Crash, engine::HapticCue::PickUp, engine::HapticCue::LevelUp}) {
        played[std::string(engine::HapticCueName(cue))] = haptics.played(cue);
        held[std::string(engine::HapticCueName(cue))] = haptics.held(cue);
    }
    Value out = Value::Object();
    out["played"] = std::move(played);
    out["held"] = std::move(held);
    return engine::json::Write(out);
}

// The leaderboard as the menu's popup shows it: [{"name", "score"}], the podium's filled places
// first, then the rows; null while no popup is there.
std::string LeaderboardQuery(engine::Engine& engine, std::string_view) {
    const LeaderboardPopup* popup = engine.FindObjectOfType<LeaderboardPopup>();
    if (!popup) return "null";
    Value shown = Value::Array();
    const auto add = [&shown](const engine::Ref<engine::Text>& name,
                              const engine::Ref<engine::Text>& score) {
        if (name && score && !score->text.empty()) {
            Value row = Value::Object();
            row["name"] = name->text;
            row["score"] = score->text;
            shown.Push(std::move(row));
        }
    };
    if (popup->barContent && popup->barContent->activeInHierarchy()) {
        add(popup->username1, popup->score1);
        add(popup->username2, popup->score2);
        add(popup->username3, popup->score3);
    }
    for (const LeaderboardPlayerItem* row : engine.FindObjectsOfType<LeaderboardPlayerItem>())
        if (!row->gameObject().isTemplate()) add(row->usernameText, row->scoreText);
    return engine::json::Write(shown);
}

// The screen stays awake while a ride runs: its countdown counts and nothing holds the game
// (a pause, the tutorial, the count back in, the result screen all set the time scale to 0).
bool RideRuns(engine::Engine& engine) {
    const TimeManager* timer = TimeManager::Instance().get();
    return timer && timer->IsCounting() && engine.time().timeScale > 0;
}

// The page is the window; the trace reaches it through the page's queries.
WindowRun WebRun(const Flags& flags, TraceProviders trace) {
    engine::WebOptions web;
    web.mute = flags.mute;
    web.materialTexture = GameMaterialPictures();
    web.queries.emplace("trace", [trace = std::move(trace)](engine::Engine& e, std::string_view) {
        return engine::json::Write(TraceFrame(e, trace));
    });
    web.queries.emplace("press", PressQuery);
    web.queries.emplace("pref", PrefQuery);
    web.queries.emplace("verify", VerifyQuery);
    web.queries.emplace("haptics", HapticsQuery);
    web.queries.emplace("leaderboard", LeaderboardQuery);
    web.keepAwake = RideRuns;
    return [web](const engine::HeadlessOptions& options) { return engine::RunWeb(options, web); };
}

}  // namespace

ProgramWindow ThisProgramWindow() {
    ProgramWindow window;
    window.refuse = [](const Flags& flags) -> std::string {
        if (flags.ads || flags.headless || flags.screenshot || flags.trace || flags.verify)
            return "--ads, --headless, --screenshot, --trace and --verify need a run outside the "
                   "browser";
        return {};
    };
    window.open = [](const Flags& flags, const TraceProviders& trace) {
        return WebRun(flags, trace);
    };
    window.http = [] { return std::make_shared<engine::FetchTransport>(); };
    return window;
}

}  // namespace beetle

/*
 * Registers four trace providers that capture nothing and look their objects up in the current
 * engine each time a frame is filled, so no pointer is kept across a scene change. A missing
 * object leaves its key out, while the mute switches need no object and are written on every
 * frame.
 */
#include "app/driver/scene_trace.h"

#include <string>

#include "app/driver/trace_number.h"
#include "platform/core/engine.h"
#include "platform/ui/fade_group.h"
#include "platform/ui/input_field.h"
#include "platform/ui/slider.h"
#include "scenes/age_verifier.h"
#include "scenes/loading_panel.h"
#include "scenes/mute_setting.h"
#include "scenes/settings_menu.h"

namespace beetle {

void AddSceneTrace(TraceProviders& providers) {
    providers.Add("loading", [](engine::json::Value& frame) {
        const auto* panel = engine::Engine::Current().FindObjectOfType<LoadingPanel>();
        if (!panel) return;
        // Covering while any of it shows: fading in, holding, or fading out at a scene's start.
        const auto* group = panel->GetComponent<engine::FadeGroup>();
        // A panel without a fade group counts as not covering and traces as null. With alpha at
        // 0.3 and the slider at 0.5 the key holds 0.5.
        const bool covering = group && group->alpha > 0;
        if (covering && panel->slider)
            frame["loading"] = TraceNumber(panel->slider->value());
        else
            frame["loading"] = nullptr;
    });
    providers.Add("age", [](engine::json::Value& frame) {
        const auto* gate = engine::Engine::Current().FindObjectOfType<AgeVerifier>();
        if (gate && gate->input) frame["age"] = gate->input->text();
    });
    // The switches share one nested object, keyed by each setting's own key.
    providers.Add("muted", [](engine::json::Value& frame) {
        engine::json::Value muted = engine::json::Value::Object();
        for (const MuteSetting& s :
             {RideMusicMute, RideEffectsMute, OpeningMusicMute, OpeningEffectsMute})
            muted[std::string(s.key)] = s.IsMuted();
        frame["muted"] = std::move(muted);
    });
    providers.Add("settings", [](engine::json::Value& frame) {
        if (const auto* bar = engine::Engine::Current().FindObjectOfType<SettingsMenu>())
            frame["settingsExpanded"] = bar->isExpanded();
    });
}

}  // namespace beetle

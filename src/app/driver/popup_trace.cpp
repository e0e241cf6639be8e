/*
 * Records the popups' states and the numbers they show. Popups are found through their base class
 * and keyed by class name, so two of the same class share a key and the one found later wins. The
 * pause and result keys appear only while their popup exists, whereas the icon count is written in
 * each frame.
 */
#include "app/driver/popup_trace.h"

#include <charconv>
#include <string>

#include "platform/core/engine.h"
#include "popups/content_popup.h"
#include "popups/gameplay_tutorial.h"
#include "popups/one_more_chance_popup.h"
#include "popups/pause_popup.h"
#include "popups/pick_up_mover.h"
#include "popups/reward_loading_popup.h"
#include "popups/time_is_up_popup.h"
#include "services/leaderboard_popup.h"

namespace beetle {

namespace {

// A number as a text shows it, or null when the text is not one.
engine::json::Value ShownNumber(const engine::Ref<engine::Text>& text) {
    if (!text) return nullptr;
    const std::string& s = text->text;
    long long value = 0;
    // Parsing stops at the first character that does not fit, so the end check is what refuses a
    // text such as "12a". An empty text, a leading plus sign or a number too large for long long
    // gives null as well.
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (error != std::errc{} || end != s.data() + s.size()) return nullptr;
    return value;
}

}  // namespace

const char* PopupClassName(const Popup& popup) {
    // The first match wins, so a class derived from another one listed here has to be tested
    // before its base. A class that is not listed is reported as plain "Popup", and several such
    // popups would share that key.
    if (dynamic_cast<const TimeIsUpPopup*>(&popup)) return "TimeIsUpPopup";
    if (dynamic_cast<const OneMoreChancePopup*>(&popup)) return "OneMoreChancePopup";
    if (dynamic_cast<const GameplayTutorial*>(&popup)) return "GameplayTutorial";
    if (dynamic_cast<const PausePopup*>(&popup)) return "PausePopup";
    if (dynamic_cast<const RewardLoadingPopup*>(&popup)) return "RewardLoadingPopup";
    if (dynamic_cast<const InfoPopup*>(&popup)) return "InfoPopup";
    if (dynamic_cast<const StorePopup*>(&popup)) return "StorePopup";
    if (dynamic_cast<const LeaderboardPopup*>(&popup)) return "LeaderboardPopup";
    return "Popup";
}

const char* PopupStateName(const Popup& popup) {
    // The switch has no default, which lets the compiler warn when a new state is added; the
    // return below it serves only values outside the four states.
    switch (popup.state()) {
        case Popup::State::Closed:
            return "closed";
        case Popup::State::Opening:
            return "opening";
        case Popup::State::Open:
            return "open";
        case Popup::State::Closing:
            return "closing";
    }
    return "closed";
}

void AddPopupTrace(TraceProviders& providers) {
    providers.Add("popups", [](engine::json::Value& frame) {
        const engine::Engine& e = engine::Engine::Current();
        const auto popups = e.FindObjectsOfType<Popup>();
        // Without popups the key is left out, not written as an empty object.
        if (!popups.empty()) {
            engine::json::Value states = engine::json::Value::Object();
            for (const Popup* p : popups)
                states[PopupClassName(*p)] = PopupStateName(*p);
            frame["popups"] = std::move(states);
        }
        if (const auto* pause = e.FindObjectOfType<PausePopup>()) {
            const int shown = pause->shownCount();
            // A count of zero or less becomes null, so the key still tells that a pause popup
            // exists.
            frame["resumeCount"] =
                shown > 0 ? engine::json::Value(shown) : engine::json::Value(nullptr);
        }
        if (const auto* result = e.FindObjectOfType<TimeIsUpPopup>()) {
            // Read back from the texts on display, so a score that is not a plain whole number at
            // that moment, such as an empty text, is traced as null.
            frame["resultScore"] = ShownNumber(result->scoreText);
            frame["bestScore"] = ShownNumber(result->bestScoreText);
            frame["resultBreakdown"] = result->breakdown();
        }
        // Movers at rest are not counted, so 0 means that nothing is flying, whether or not a
        // mover exists.
        int flying = 0;
        for (const PickUpMover* icon : e.FindObjectsOfType<PickUpMover>())
            if (icon->isMoving()) ++flying;
        frame["icons"] = flying;
    });
}

}  // namespace beetle

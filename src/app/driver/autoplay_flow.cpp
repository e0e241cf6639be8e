/*
 * Decides from the live scene what the driver should press next, and returns a point rather than
 * pressing it. Look tries the cases in order: a covering panel, the age gate, the menu, then an
 * open result popup, which AtResult follows over many calls. AtResult keeps its timestamps in
 * members, with -1 for something that has not happened yet, so Look has to be called repeatedly
 * for its waits to end.
 */
#include "app/driver/autoplay_flow.h"

#include <string>

#include "app/driver/ui_press_point.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/fade_group.h"
#include "platform/ui/input_field.h"
#include "popups/time_is_up_popup.h"
#include "ride/level_manager.h"
#include "scenes/age_verifier.h"
#include "scenes/back_button.h"
#include "scenes/loading_panel.h"
#include "scenes/reload_button.h"
#include "scenes/scene_names.h"

namespace beetle {

namespace {

bool Covered(const engine::Engine& engine) {
    for (const LoadingPanel* panel : engine.FindObjectsOfType<LoadingPanel>()) {
        const auto* group = panel->GetComponent<engine::FadeGroup>();
        // A panel partly faded out still counts as covering; only an alpha of 0 frees the screen.
        if (group && group->alpha > 0) return true;
    }
    return false;
}

std::optional<engine::Vec2> AtAgeGate(engine::Engine& engine, const AgeVerifier& gate) {
    if (!gate.input) return std::nullopt;
    const std::string age = std::to_string(AutoplayFlow::Age);
    const std::string& typed = gate.input->text();
    // Types one digit per tap, going by the length of the text and not its content. For 25, an
    // empty field asks for "2", one character asks for "5", and two move on to the confirm key.
    if (typed.size() < age.size()) {
        const engine::GameObject* key = ButtonLabelled(engine, age.substr(typed.size(), 1));
        return key ? PressPoint(*key) : std::nullopt;
    }
    if (gate.loginButton && gate.loginButton->interactable)
        return PressPoint(gate.loginButton->gameObject());
    return std::nullopt;
}

std::optional<engine::Vec2> AtMenu(engine::Engine& engine) {
    const engine::GameObject* play = ButtonLabelled(engine, "Play");
    return play ? PressPoint(*play) : std::nullopt;
}

}  // namespace

std::string RideLine(int number, const RideSummary& ride) {
    return "ride " + std::to_string(number) + ": level " + std::to_string(ride.level) + ", score " +
           std::to_string(ride.score) + ", best " + std::to_string(ride.best) + ", diamonds " +
           std::to_string(ride.diamonds);
}

bool AutoplayFlow::AtRestInMenu(const engine::Engine& engine) {
    return engine.ActiveSceneName() == OpeningSceneName && !Covered(engine);
}

AutoplayFlow::Next AutoplayFlow::Look(engine::Engine& engine, AfterRide after) {
    if (Covered(engine)) return {};
    // Comes before the scene name is looked at, so the gate is answered in whichever scene it
    // appears.
    if (const auto* gate = engine.FindObjectOfType<AgeVerifier>())
        return {AtAgeGate(engine, *gate), std::nullopt};
    const std::string& scene = engine.ActiveSceneName();
    if (scene == OpeningSceneName)
        return {after == AfterRide::Menu ? std::nullopt : AtMenu(engine), std::nullopt};
    if (scene != MainSceneName) return {};
    TimeIsUpPopup* result = engine.FindObjectOfType<TimeIsUpPopup>();
    // A popup in a state other than Open is left alone, and its watching time has not started.
    if (!result || result->state() != Popup::State::Open) return {};
    return AtResult(engine, *result, after);
}

AutoplayFlow::Next AutoplayFlow::AtResult(engine::Engine& engine, TimeIsUpPopup& result,
                                          AfterRide after) {
    // Unscaled time keeps these waits running when the game's time scale is 0.
    const double now = engine.time().unscaledTime;
    // A different popup means a new ride, so everything remembered about the last one is cleared,
    // including reported_.
    if (result_ != &result) {
        result_ = &result;
        resultOpenedAt_ = now;
        doubledAt_ = -1;
        rewardedAt_ = -1;
        reported_ = false;
    }
    // The reward is noticed only as a change in the score since the tap. If the score stays the
    // same, rewardedAt_ remains -1 and the longer ad wait below decides.
    if (doubledAt_ >= 0 && rewardedAt_ < 0 && result.multipliedScore() != scoreAtTap_)
        rewardedAt_ = now;
    const Tooltip* tooltip = result.doubleTheScoreTooltip.get();
    const auto* bubble = tooltip ? tooltip->GetComponent<engine::FadeGroup>() : nullptr;
    const bool offered = bubble && bubble->catchesInput;
    if (offers_ == OfferChoice::Accept && offered && doubledAt_ < 0) {
        if (const auto* button = tooltip->gameObject().GetComponentInChildren<engine::Button>()) {
            doubledAt_ = now;
            scoreAtTap_ = result.multipliedScore();
            return {PressPoint(button->gameObject()), std::nullopt};
        }
    }
    // Opened at 100 with no offer, the screen is done at 108; a declined offer ends the wait as
    // soon as it shows. If the offer is tapped at 103 and the score changes at 110, it is done at
    // 112.5, or at 123 if no change comes.
    bool watched = offered || now - resultOpenedAt_ >= ResultSeconds;
    if (doubledAt_ >= 0)
        watched = rewardedAt_ >= 0 ? now - rewardedAt_ >= DoubledSeconds
                                   : now - doubledAt_ >= DoublingAdSeconds;
    if (!watched) return {};
    Next next;
    if (!reported_) {
        // The summary goes out alone, without a tap, so the run can still choose between another
        // ride and the menu before the exit button is looked for.
        reported_ = true;
        RideSummary ride;
        ride.level = LevelManager::Instance() ? LevelManager::Instance()->GetCurrentLevel() : 0;
        ride.score = result.multipliedScore();
        ride.best = result.bestScore();
        for (const auto& [type, count] : result.diamondCounts())
            ride.diamonds += count;
        next.finished = ride;
        return next;
    }
    const RideExitButton* exit = nullptr;
    // The result screen's own: the pause popup has a way to the menu too.
    const auto& screen = result.gameObject();
    if (after == AfterRide::Replay) exit = screen.GetComponentInChildren<ReloadButton>();
    if (after == AfterRide::Menu) exit = screen.GetComponentInChildren<BackButton>();
    // wasPressed stops a second tap while the first is taking effect. With Stay, exit is still
    // null and nothing is tapped.
    if (exit && !exit->wasPressed()) next.tap = PressPoint(exit->gameObject());
    return next;
}

}  // namespace beetle

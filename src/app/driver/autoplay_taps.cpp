/*
 * Looks through the open popups for the one control to press next and returns its screen point. An
 * open tutorial comes first and ends the search even if it has no pressable button; only without
 * one are the offers checked. Nothing is remembered between calls, so the same point can come back
 * frame after frame while a popup stays open.
 */
#include "app/driver/autoplay_taps.h"

#include "app/driver/ui_press_point.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "popups/gameplay_tutorial.h"
#include "popups/one_more_chance_popup.h"

namespace beetle {

namespace {

bool Encloses(const engine::Transform& outer, const engine::Transform* inner) {
    for (; inner; inner = inner->parent())
        if (inner == &outer) return true;
    return false;
}

// The first active, pressable button under the popup that is not part of the excluded
// control (the control's own button may sit on it, above it or below it).
std::optional<engine::Vec2> ButtonIn(const engine::GameObject& popup,
                                     const engine::GameObject* excluded = nullptr) {
    for (const engine::Button* b : popup.GetComponentsInChildren<engine::Button>()) {
        if (!b->interactable) continue;
        // Encloses counts an object as enclosing itself, so testing both directions covers a
        // button on the excluded object, below it or above it.
        if (excluded && (Encloses(b->transform(), &excluded->transform()) ||
                         Encloses(excluded->transform(), &b->transform())))
            continue;
        return PressPoint(b->gameObject());
    }
    return std::nullopt;
}

}  // namespace

std::optional<engine::Vec2> PopupTapTarget(engine::Engine& engine, OfferChoice offers) {
    for (const GameplayTutorial* tutorial : engine.FindObjectsOfType<GameplayTutorial>())
        if (tutorial->state() == Popup::State::Open) return ButtonIn(tutorial->gameObject());
    for (const OneMoreChancePopup* offer : engine.FindObjectsOfType<OneMoreChancePopup>()) {
        if (offer->state() != Popup::State::Open || !offer->started()) continue;
        // This control serves both choices: Decline presses it, and Accept shuts it out of the
        // button search so that it cannot be hit by mistake. While it is missing or inactive,
        // Decline gets no point from this offer.
        const engine::GameObject* decline =
            offer->noThanksText ? &offer->noThanksText->gameObject() : nullptr;
        if (offers == OfferChoice::Accept) return ButtonIn(offer->gameObject(), decline);
        if (decline && decline->activeInHierarchy()) return PressPoint(*decline);
    }
    return std::nullopt;
}

}  // namespace beetle

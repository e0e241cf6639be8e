#include "app/driver/autoplay_taps.h"

#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_hit_test.h"
#include "popups/gameplay_tutorial.h"
#include "popups/one_more_chance_popup.h"

namespace beetle {

namespace {

std::optional<engine::Vec2> Centre(const engine::GameObject& go) {
    const auto* rect = go.GetComponent<engine::RectTransform>();
    if (!rect) return std::nullopt;
    // The screen may have changed since the canvases last ran.
    for (engine::Canvas* canvas : engine::UiHitTest::RootCanvasesTopFirst())
        canvas->Refresh();
    return rect->WorldRect().center();
}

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
        if (excluded && (Encloses(b->transform(), &excluded->transform()) ||
                         Encloses(excluded->transform(), &b->transform())))
            continue;
        return Centre(b->gameObject());
    }
    return std::nullopt;
}

}  // namespace

std::optional<engine::Vec2> PopupTapTarget(engine::Engine& engine, OfferChoice offers) {
    for (const GameplayTutorial* tutorial : engine.FindObjectsOfType<GameplayTutorial>())
        if (tutorial->state() == Popup::State::Open) return ButtonIn(tutorial->gameObject());
    for (const OneMoreChancePopup* offer : engine.FindObjectsOfType<OneMoreChancePopup>()) {
        if (offer->state() != Popup::State::Open || !offer->started()) continue;
        const engine::GameObject* decline =
            offer->noThanksText ? &offer->noThanksText->gameObject() : nullptr;
        if (offers == OfferChoice::Accept) return ButtonIn(offer->gameObject(), decline);
        if (decline && decline->activeInHierarchy()) return Centre(*decline);
    }
    return std::nullopt;
}

}  // namespace beetle

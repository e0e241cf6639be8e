/*
 * Fetches the localised text once, then shows or blanks the line each frame. Until the text
 * arrives, a stale board shows an empty line.
 */
#include "services/board_not_current_line.h"

#include "platform/core/authoring_check.h"
#include "platform/sdk/game_services.h"
#include "platform/sdk/localization.h"

namespace beetle {

void BoardNotCurrentLine::Validate(engine::AuthoringCheck& check) const {
    check.Require(line, "line");
}

void BoardNotCurrentLine::Start() {
    const auto request =
        engine::sdk::Localization::GetLocalizedStringAsync(LocalizationTable, Entry);
    if (request.IsDone()) {
        text_ = request.Result();
        return;
    }
    // The answer may come after this component has gone; the reference lets the callback check.
    const engine::Ref<BoardNotCurrentLine> self(*this);
    request.OnCompleted([self](const std::string& text) {
        if (self) self->text_ = text;
    });
}

void BoardNotCurrentLine::Update() {
    showing_ = engine::sdk::GameServices::Provider().BoardIsStale();
    const std::string& shown = showing_ ? text_ : std::string();
    // Written only on a change, not every frame.
    if (line->text != shown) line->text = shown;
}

}  // namespace beetle

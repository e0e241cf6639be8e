/*
 * Forwards each static call to the localizer of the current engine's hub. The service is looked up
 * on every call and nothing is stored here, so a change of current engine takes effect with the
 * next call.
 */
#include "platform/sdk/localization.h"

#include <utility>

#include "platform/core/engine.h"
#include "platform/sdk/localizer.h"
#include "platform/sdk/sdk_hub.h"

namespace engine::sdk {

Localizer& Localization::Service() {
    return Engine::Current().sdk().localization();
}

Operation<std::string> Localization::GetLocalizedStringAsync(std::string_view table,
                                                             std::string_view entry) {
    return Service().GetLocalizedStringAsync(table, entry);
}

std::string Localization::SelectedLocale() {
    return Service().SelectedLocale();
}

void Localization::SelectLocale(std::string locale) {
    Service().SelectLocale(std::move(locale));
}

}  // namespace engine::sdk

/*
 * Finds a table's text in the selected language, then in DefaultLocale, and answers through the
 * queue.
 */
#include "platform/sdk/localizer.h"

#include <utility>

#include "platform/core/device.h"
#include "platform/core/log.h"
#include "platform/sdk/answer_queue.h"
#include "platform/sdk/string_tables.h"

namespace engine::sdk {

Localizer::Localizer(AnswerQueue& answers) : answers_(answers) {}

std::string Localizer::SelectedLocale() const {
    return chosen_.empty() ? LocaleOfLanguage(Application::systemLanguage()) : chosen_;
}

Operation<std::string> Localizer::GetLocalizedStringAsync(std::string_view table,
                                                          std::string_view entry) {
    // The text is settled now, not when the answer runs, so a SelectLocale call in between does
    // not alter a pending request.
    std::optional<std::string> text = LookUpString(table, entry, SelectedLocale());
    if (!text) text = LookUpString(table, entry, DefaultLocale);
    if (!text) {
        // Showing the entry's name makes a missing text plain to see on screen.
        Log::Warning("no localised text for " + std::string(entry) + " in " + std::string(table));
        text = std::string(entry);
    }
    // The scheduled callback holds its own copy of the source, which completes the operation
    // returned below after this function has ended.
    OperationSource<std::string> source;
    answers_.Schedule(0, [source, text = std::move(*text)] { source.Complete(text); });
    return source.operation();
}

}  // namespace engine::sdk

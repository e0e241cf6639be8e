// The stand-in localisation service: answers a request for a table's entry in the selected
// language on the next frame, falling back to English and then to the entry's own name. The
// selected language is the system's unless something chose another.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/sdk/operation.h"

namespace engine::sdk {

class AnswerQueue;

class Localizer {
  public:
    explicit Localizer(AnswerQueue& answers);
    Localizer(const Localizer&) = delete;
    Localizer& operator=(const Localizer&) = delete;

    Operation<std::string> GetLocalizedStringAsync(std::string_view table, std::string_view entry);
    // "en" or "tr": the chosen one, else the system language's.
    std::string SelectedLocale() const;
    // An empty code goes back to the system language.
    void SelectLocale(std::string locale) { chosen_ = std::move(locale); }

  private:
    AnswerQueue& answers_;
    std::string chosen_;
};

}  // namespace engine::sdk

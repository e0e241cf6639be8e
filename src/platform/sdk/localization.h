// The localisation service as game code calls it: a string of a table, read asynchronously in
// the selected language. Reaches the current engine's stand-in; the answer comes on the next
// frame, on the frame loop's thread.
#pragma once

#include <string>
#include <string_view>

#include "platform/sdk/operation.h"

namespace engine::sdk {

class Localizer;

struct Localization {
    static Operation<std::string> GetLocalizedStringAsync(std::string_view table,
                                                          std::string_view entry);
    static std::string SelectedLocale();
    static void SelectLocale(std::string locale);
    static Localizer& Service();
};

}  // namespace engine::sdk

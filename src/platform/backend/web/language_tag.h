// The browser's language (navigator.language, a tag such as "tr-TR") as the system language
// name the engine's device facts carry ("Turkish"), so the localisation reads it as it reads
// a phone's.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// By the tag's first part, in any case; "Unknown" for a language not in the table.
std::string LanguageOfTag(std::string_view tag);

}  // namespace engine

// Language tags and locale names as the system language name the engine's device facts carry
// ("tr-TR", "tr_TR.UTF-8" -> "Turkish"), so the game reads a browser's, a desktop's and a
// --language flag's language as it reads a phone's. It chooses no language itself.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// By the tag's first part, in any case; "Unknown" for a language not in the table.
std::string LanguageOfTag(std::string_view tag);

// A POSIX locale name ("de_DE.UTF-8", "tr_TR@euro"): its language, "English" for the plain
// "C" and "POSIX" locales and for none at all.
std::string LanguageOfLocale(std::string_view locale);

// The locale the environment names for messages: LC_ALL, else LC_MESSAGES, else LANG; empty
// when none is set.
std::string EnvironmentLocale();

}  // namespace engine

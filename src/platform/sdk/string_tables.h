// The game's localised texts: tables of entries, each in English ("en") and Turkish ("tr").
// Data and look-up only; choosing the language and answering requests is the localizer's.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine::sdk {

inline constexpr const char* DefaultLocale = "en";
// The table of the game's own texts, and the entries the replay's controls and mark show.
inline constexpr const char* GameStringTable = "StringTableCollection";
inline constexpr const char* WatchBestRideEntry = "watchBestRide";
inline constexpr const char* ReplayMarkEntry = "replayMark";
inline constexpr const char* ResultBreakdownEntry = "resultBreakdown";
inline constexpr const char* DecimalMarkEntry = "decimalMark";
inline constexpr const char* MenuBestScoreEntry = "menuBestScore";

// The text of an entry in a locale, or nothing when the table has no such entry or text.
std::optional<std::string> LookUpString(std::string_view table, std::string_view entry,
                                        std::string_view locale);

// The locale code of a system language name ("English" -> "en", "Turkish" -> "tr"), or the
// default for a language the game has no texts in.
std::string LocaleOfLanguage(std::string_view systemLanguage);

}  // namespace engine::sdk

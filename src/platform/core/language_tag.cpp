/*
 * Cuts a tag or locale name down to its first part in lower case and looks that up in a fixed
 * table. LanguageOfLocale answers for plain and empty names itself and leaves the others to
 * LanguageOfTag. EnvironmentLocale only reads variables; its empty result becomes English when
 * given to LanguageOfLocale.
 */
#include "platform/core/language_tag.h"

#include <cctype>
#include <cstdlib>
#include <utility>

namespace engine {

namespace {

// The tag's first part in lower case: up to a region, script, encoding or modifier.
std::string PrimaryPart(std::string_view tag) {
    std::string primary;
    for (const char c : tag) {
        // "pt-BR" and "pt_BR.UTF-8" both stop at "pt"; a tag that begins with a separator gives an
        // empty part.
        if (c == '-' || c == '_' || c == '.' || c == '@') break;
        // tolower is undefined for negative values other than EOF, hence the unsigned cast.
        primary.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return primary;
}

}  // namespace

std::string LanguageOfTag(std::string_view tag) {
    static constexpr std::pair<std::string_view, std::string_view> Languages[] = {
        {"ar", "Arabic"},    {"cs", "Czech"},     {"da", "Danish"},     {"de", "German"},
        {"el", "Greek"},     {"en", "English"},   {"es", "Spanish"},    {"fi", "Finnish"},
        {"fr", "French"},    {"he", "Hebrew"},    {"hu", "Hungarian"},  {"id", "Indonesian"},
        {"it", "Italian"},   {"ja", "Japanese"},  {"ko", "Korean"},     {"nl", "Dutch"},
        {"no", "Norwegian"}, {"nb", "Norwegian"}, {"pl", "Polish"},     {"pt", "Portuguese"},
        {"ro", "Romanian"},  {"ru", "Russian"},   {"sv", "Swedish"},    {"th", "Thai"},
        {"tr", "Turkish"},   {"uk", "Ukrainian"}, {"vi", "Vietnamese"}, {"zh", "Chinese"},
    };
    const std::string primary = PrimaryPart(tag);
    // The whole part must match, so "fil" is not taken for "fi" and ends as "Unknown".
    for (const auto& [code, name] : Languages)
        if (code == primary) return std::string(name);
    return "Unknown";
}

std::string LanguageOfLocale(std::string_view locale) {
    // The plain locales name no language; the desktop has always read them as English.
    const std::string primary = PrimaryPart(locale);
    if (primary.empty() || primary == "c" || primary == "posix") return "English";
    return LanguageOfTag(locale);
}

std::string EnvironmentLocale() {
    // The first variable with text wins; one that is set but empty counts as unset.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value) return value;
    return {};
}

}  // namespace engine

/*
 * Cuts a language tag down to its lowercased first part and looks that up in a fixed table of
 * English names.
 */
#include "platform/backend/web/language_tag.h"

#include <cctype>
#include <utility>

namespace engine {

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
    // "pt-BR" and "PT_br" both leave "pt" here, which gives "Portuguese".
    std::string primary;
    for (const char c : tag) {
        // The unsigned char cast matters: tolower is undefined for a negative char.
        if (c == '-' || c == '_') break;
        primary.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    for (const auto& [code, name] : Languages)
        if (code == primary) return std::string(name);
    // The whole part must match, so "fil" is not taken for "fi"; an empty tag ends here too.
    return "Unknown";
}

}  // namespace engine

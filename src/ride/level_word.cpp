#include "ride/level_word.h"

#include <utility>

namespace beetle {

std::string_view LevelWord(std::string_view systemLanguage) {
    // The languages the game has a word of its own for; the rest read the English one.
    static constexpr std::pair<std::string_view, std::string_view> Words[] = {
        {"Turkish", "Bölüm"},
    };
    for (const auto& [language, word] : Words)
        if (language == systemLanguage) return word;
    return "Level";
}

}  // namespace beetle

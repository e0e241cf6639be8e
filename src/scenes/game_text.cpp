/*
 * Builds display text by looking up a string table entry and filling its holes. ResultBreakdown
 * formats the bonus with BonusSeconds and hands it to GameText as one of the hole values. The
 * overloads without a locale pass on the selected one.
 */
#include "scenes/game_text.h"

#include "platform/sdk/localization.h"
#include "platform/sdk/string_tables.h"

namespace beetle {

std::string GameText(std::string_view entry, std::string_view locale,
                     const std::vector<std::pair<std::string_view, std::string>>& holes) {
    namespace sdk = engine::sdk;
    // The argument of value_or is evaluated in any case, so the default locale is looked up even
    // when the first lookup succeeds.
    std::string text =
        sdk::LookUpString(sdk::GameStringTable, entry, locale)
            .value_or(sdk::LookUpString(sdk::GameStringTable, entry, sdk::DefaultLocale)
                          .value_or(std::string(entry)));
    for (const auto& [name, value] : holes) {
        const std::string hole = "{" + std::string(name) + "}";
        // The search resumes behind the inserted value, so a value that contains its own hole
        // cannot loop forever. A hole named later in the list is still filled inside it.
        for (std::size_t at = text.find(hole); at != std::string::npos;
             at = text.find(hole, at + value.size()))
            text.replace(at, hole.size(), value);
    }
    return text;
}

std::string GameText(std::string_view entry,
                     const std::vector<std::pair<std::string_view, std::string>>& holes) {
    // Looked up at once, not through the localiser's answers, which a ride's recording counts.
    return GameText(entry, engine::sdk::Localization::SelectedLocale(), holes);
}

// A negative bonus counts as 0. 1200 gives "12" with no mark; 340 gives "3", the mark and "4"; 5
// gives "0", the mark, "0" and "5".
std::string BonusSeconds(int hundredths, std::string_view locale) {
    const int value = hundredths < 0 ? 0 : hundredths;
    std::string text = std::to_string(value / 100);
    const int cents = value % 100;
    if (cents == 0) return text;
    text += GameText(engine::sdk::DecimalMarkEntry, locale);
    text += static_cast<char>('0' + cents / 10);
    if (cents % 10 != 0) text += static_cast<char>('0' + cents % 10);
    return text;
}

std::string ResultBreakdown(int points, int multiplier, int bonusHundredths, int doubling,
                            std::string_view locale) {
    const std::string sum = GameText(engine::sdk::ResultBreakdownEntry, locale,
                                     {{"points", std::to_string(points)},
                                      {"multiplier", std::to_string(multiplier)},
                                      {"bonus", BonusSeconds(bonusHundredths, locale)}});
    // The brackets show that the doubling covers the bonus too, not just the points.
    return doubling > 1 ? "(" + sum + ") × " + std::to_string(doubling) : sum;
}

std::string ResultBreakdown(int points, int multiplier, int bonusHundredths, int doubling) {
    return ResultBreakdown(points, multiplier, bonusHundredths, doubling,
                           engine::sdk::Localization::SelectedLocale());
}

}  // namespace beetle

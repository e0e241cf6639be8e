// The game's own words on screen in the player's language: an entry of the game's string
// table looked up at once, with "{name}" holes filled, and the result screen's breakdown of
// its score. It shows nothing itself; the screens put the words in their labels.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace beetle {

// The entry's text in `locale`, else in English, else the entry's name (plain to see on
// screen), with each "{name}" of `holes` replaced by its value.
std::string GameText(std::string_view entry, std::string_view locale,
                     const std::vector<std::pair<std::string_view, std::string>>& holes = {});
// The same in the locale the player's device has chosen.
std::string GameText(std::string_view entry,
                     const std::vector<std::pair<std::string_view, std::string>>& holes = {});

// Banked hundredths of a second as the player reads them: "3.4", "12", "0.05" (with the
// locale's decimal mark), never more digits than the bonus holds.
std::string BonusSeconds(int hundredths, std::string_view locale);

// Where a final score came from, as the result screen shows it under the score: the ride's
// points times the multiplier plus the banked seconds ("11538 × 3 + 3.4 s bonus"); a score
// doubled by the ad reads "(11538 × 3 + 3.4 s bonus) × 2" (`doubling` is 1, 2, 4...).
std::string ResultBreakdown(int points, int multiplier, int bonusHundredths, int doubling,
                            std::string_view locale);
// The same in the locale the player's device has chosen.
std::string ResultBreakdown(int points, int multiplier, int bonusHundredths, int doubling);

}  // namespace beetle

// The game's words as the screens show them: the banked seconds with as many decimals as they
// hold and the language's decimal mark, the result's sum in English and Turkish, and a text
// the table lacks falls back to English, then to its entry's name.
#include <gtest/gtest.h>

#include <string>

#include "scenes/game_text.h"

namespace {

TEST(GameText, BankedSecondsShowOnlyTheDecimalsTheyHold) {
    struct Case {
        int hundredths;
        const char* locale;
        const char* shown;
    };
    for (const Case c : {Case{0, "en", "0"}, Case{340, "en", "3.4"}, Case{1200, "en", "12"},
                         Case{5, "en", "0.05"}, Case{1247, "en", "12.47"}, Case{9330, "tr", "93,3"},
                         Case{11096, "tr", "110,96"}, Case{-20, "en", "0"}})
        EXPECT_EQ(beetle::BonusSeconds(c.hundredths, c.locale), c.shown)
            << c.hundredths << " in " << c.locale;
}

TEST(GameText, TheResultSumReadsInEachLanguageAndOnceDoubledInBrackets) {
    struct Case {
        int points, multiplier, bonus, doubling;
        const char* locale;
        const char* shown;
    };
    for (const Case c : {
             Case{11538, 3, 340, 1, "en", "11538 × 3 + 3.4 s bonus"},
             Case{11538, 3, 340, 1, "tr", "11538 × 3 + 3,4 sn bonus"},
             Case{11538, 3, 340, 2, "en", "(11538 × 3 + 3.4 s bonus) × 2"},
             Case{0, 1, 0, 1, "en", "0 × 1 + 0 s bonus"},
             Case{42, 7, 100, 1, "de", "42 × 7 + 1 s bonus"},  // no German words: English
         })
        EXPECT_EQ(beetle::ResultBreakdown(c.points, c.multiplier, c.bonus, c.doubling, c.locale),
                  c.shown);
}

TEST(GameText, HolesAreFilledEverywhereAndAMissingEntryShowsItsName) {
    EXPECT_EQ(beetle::GameText("menuBestScore", "tr", {{"score", "145038"}}),
              "En iyi skor: 145038");
    EXPECT_EQ(beetle::GameText("menuBestScore", "en", {{"score", "{score}"}}),
              "Best score: {score}")
        << "a value that looks like its hole is put in once";
    EXPECT_EQ(beetle::GameText("noSuchEntry", "en"), "noSuchEntry");
}

}  // namespace

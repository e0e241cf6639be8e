/*
 * Holds the texts as one constant table, a row for each entry and locale, and finds them by plain
 * linear search. LocaleOfLanguage turns a system language name into the locale code that
 * LookUpString expects. The two differ on a miss: an unknown language gets the default locale,
 * while an unknown text gives nothing, with no second try in another locale.
 */
#include "platform/sdk/string_tables.h"

namespace engine::sdk {

namespace {

// Table, entry and locale together form the key. If two rows shared one, the look-up would return
// the earlier.
struct Text {
    const char* table;
    const char* entry;
    const char* locale;
    const char* text;
};

constexpr Text Texts[] = {
    {"StringTableCollection", "visibilityWarningAndroid", "en",
     "Can't find your score? The leaderboard visibility setting of your game services account "
     "may be hiding it. Make your game activity visible to everyone there."},
    {"StringTableCollection", "visibilityWarningAndroid", "tr",
     "Skorunu göremiyor musun? Oyun hizmetleri hesabındaki skor tablosu görünürlük ayarı onu "
     "gizliyor olabilir. Oyun etkinliğini oradan herkese görünür yap."},
    {"StringTableCollection", "leaderboardNotCurrent", "en",
     "Not current: the leaderboard as it was when last reached."},
    {"StringTableCollection", "leaderboardNotCurrent", "tr",
     "Güncel değil: skor tablosunun en son ulaşıldığındaki hâli."},
    {"StringTableCollection", "watchBestRide", "en", "Watch best ride"},
    {"StringTableCollection", "watchBestRide", "tr", "En iyi sürüşü izle"},
    {"StringTableCollection", "replayMark", "en", "Replay"},
    {"StringTableCollection", "replayMark", "tr", "Tekrar"},
    // Where the result screen's score came from; {points}, {multiplier} and {bonus} are
    // filled in, the bonus in seconds with the language's decimal mark.
    {"StringTableCollection", "resultBreakdown", "en", "{points} × {multiplier} + {bonus} s bonus"},
    {"StringTableCollection", "resultBreakdown", "tr",
     "{points} × {multiplier} + {bonus} sn bonus"},
    {"StringTableCollection", "decimalMark", "en", "."},
    {"StringTableCollection", "decimalMark", "tr", ","},
    {"StringTableCollection", "menuBestScore", "en", "Best score: {score}"},
    {"StringTableCollection", "menuBestScore", "tr", "En iyi skor: {score}"},
};

struct Language {
    const char* systemName;
    const char* locale;
};

// A language added here also needs its own rows in Texts, or its look-ups find nothing.
constexpr Language Languages[] = {{"English", "en"}, {"Turkish", "tr"}};

}  // namespace

std::optional<std::string> LookUpString(std::string_view table, std::string_view entry,
                                        std::string_view locale) {
    // The string_view on the left makes each comparison go by content rather than by pointer, and
    // case counts.
    for (const Text& t : Texts)
        if (table == t.table && entry == t.entry && locale == t.locale) return std::string(t.text);
    return std::nullopt;
}

std::string LocaleOfLanguage(std::string_view systemLanguage) {
    // Names must match exactly: "Turkish" gives "tr", but "turkish" falls through to "en".
    for (const Language& l : Languages)
        if (systemLanguage == l.systemName) return l.locale;
    return DefaultLocale;
}

}  // namespace engine::sdk

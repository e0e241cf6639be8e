// Localised texts: a request is answered on the next frame, never inside the call, in the
// selected language (the system's unless chosen), with English and then the entry's name to
// fall back on.
#include <gtest/gtest.h>

#include "platform/sdk/localization.h"
#include "platform/sdk/string_tables.h"
#include "sdk_fixture.h"

namespace {

using namespace engine::sdk;
using testing_support::SdkTest;

using LocalizationTest = SdkTest;

// Asks for an entry of a string table with GetLocalizedStringAsync, steps the engine, and checks
// in which frame and which language the answer comes. The language follows the device unless
// SelectLocale has set one. LookUpString reads the tables directly without any frame, so it
// supplies the expected texts.
const char* const Table = "StringTableCollection";
const char* const Entry = "visibilityWarningAndroid";

TEST_F(LocalizationTest, TheWarningComesOnTheNextFrameInTheSystemLanguage) {
    struct Case {
        const char* systemLanguage;
        const char* locale;
        const char* phrase;  // a piece of the text that only that language has
    };
    const Case cases[] = {
        {"English", "en", "leaderboard visibility setting"},
        {"Turkish", "tr", "skor tablosu görünürlük ayarı"},
        {"German", "en", "leaderboard visibility setting"},  // no German texts: the default
    };
    for (const Case& c : cases) {
        // One engine serves the three cases, so the selected locale has to follow the device
        // setting each time it changes.
        engine().device().systemLanguage = c.systemLanguage;
        EXPECT_EQ(Localization::SelectedLocale(), c.locale);
        Step();
        // Taken before the request, so the callback must have run in asked + 1: asked in frame 7,
        // calledIn holds just 8.
        const std::uint64_t asked = frame();
        const auto text = Localization::GetLocalizedStringAsync(Table, Entry);
        std::vector<std::uint64_t> calledIn;
        text.OnCompleted([&](const std::string&) { calledIn.push_back(frame()); });
        EXPECT_FALSE(text.IsDone()) << "answered inside the call";
        Step();
        ASSERT_TRUE(text.IsDone());
        EXPECT_NE(text.Result().find(c.phrase), std::string::npos) << text.Result();
        EXPECT_EQ(calledIn, (std::vector<std::uint64_t>{asked + 1}));
        // One more frame would show a callback that runs again.
        Step();
        EXPECT_EQ(calledIn.size(), 1u);
    }
}

TEST_F(LocalizationTest, AChosenLanguageWinsOverTheSystemsUntilCleared) {
    engine().device().systemLanguage = "English";
    Localization::SelectLocale("tr");
    const auto turkish = Localization::GetLocalizedStringAsync(Table, Entry);
    // The choice is cleared before any frame has passed, yet the first request must still answer
    // in Turkish: the language is fixed when the request is made, not when it completes.
    Localization::SelectLocale("");
    const auto english = Localization::GetLocalizedStringAsync(Table, Entry);
    Step();
    EXPECT_EQ(turkish.Result(), *LookUpString(Table, Entry, "tr"));
    EXPECT_EQ(english.Result(), *LookUpString(Table, Entry, "en"));
    EXPECT_NE(turkish.Result(), english.Result());
}

TEST_F(LocalizationTest, AMissingEntryShowsItsNameWithAWarning) {
    const auto text = Localization::GetLocalizedStringAsync(Table, "noSuchEntry");
    Step();
    EXPECT_EQ(text.Result(), "noSuchEntry");
    EXPECT_TRUE(engine().log().Contains("noSuchEntry", engine::LogLevel::Warning));
}

TEST(StringTables, BothLanguagesHaveTheWarningAndItIsNotEmpty) {
    for (const char* locale : {"en", "tr"}) {
        const auto text = LookUpString(Table, Entry, locale);
        ASSERT_TRUE(text) << locale;
        EXPECT_GT(text->size(), 40u) << locale;
    }
    // The lookup itself does not fall back to English. A German device gets English above because
    // the locale has already become "en".
    EXPECT_FALSE(LookUpString(Table, Entry, "de"));
    EXPECT_FALSE(LookUpString("OtherTable", Entry, "en"));
}

}  // namespace

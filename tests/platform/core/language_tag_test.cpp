// A language as the device facts carry it, from a browser's tag, a --language flag's or the
// desktop's locale: by its first part, with the plain locales read as English.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "platform/core/language_tag.h"

namespace {

TEST(LanguageTag, TheFirstPartNamesTheLanguageInAnyCase) {
    const std::pair<const char*, const char*> tags[] = {
        {"en-US", "English"},    {"en", "English"},         {"EN-gb", "English"},
        {"tr-TR", "Turkish"},    {"tr", "Turkish"},         {"de-AT", "German"},
        {"pt_BR", "Portuguese"}, {"zh-Hant-TW", "Chinese"}, {"nb-NO", "Norwegian"}};
    for (const auto& [tag, name] : tags)
        EXPECT_EQ(engine::LanguageOfTag(tag), name) << tag;
}

TEST(LanguageTag, AnUnknownOrMissingLanguageIsUnknown) {
    for (const char* tag : {"", "xx-YY", "-", "english", "t"})
        EXPECT_EQ(engine::LanguageOfTag(tag), "Unknown") << tag;
}

TEST(LanguageTag, ALocaleNameIsReadByItsLanguageAndThePlainLocalesAreEnglish) {
    const std::pair<const char*, const char*> locales[] = {
        {"tr_TR.UTF-8", "Turkish"}, {"de_DE@euro", "German"}, {"de.UTF-8", "German"},
        {"en_US.utf8", "English"},  {"tr", "Turkish"},        {"C", "English"},
        {"C.UTF-8", "English"},     {"POSIX", "English"},     {"", "English"},
        {"xx_YY.UTF-8", "Unknown"}};
    for (const auto& [locale, name] : locales)
        EXPECT_EQ(engine::LanguageOfLocale(locale), name) << locale;
}

// Sets the locale variables for one test and puts back what was there.
class LocaleEnvironment : public testing::Test {
  protected:
    static constexpr const char* Names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    LocaleEnvironment() {
        for (int i = 0; i < 3; ++i) {
            if (const char* v = std::getenv(Names[i])) saved_[i] = v;
            unsetenv(Names[i]);
        }
    }
    ~LocaleEnvironment() override {
        for (int i = 0; i < 3; ++i) {
            if (saved_[i])
                setenv(Names[i], saved_[i]->c_str(), 1);
            else
                unsetenv(Names[i]);
        }
    }

  private:
    std::optional<std::string> saved_[3];
};

TEST_F(LocaleEnvironment, AllComesBeforeMessagesWhichComesBeforeLang) {
    EXPECT_EQ(engine::EnvironmentLocale(), "");
    setenv("LANG", "de_DE.UTF-8", 1);
    EXPECT_EQ(engine::EnvironmentLocale(), "de_DE.UTF-8");
    setenv("LC_MESSAGES", "tr_TR.UTF-8", 1);
    EXPECT_EQ(engine::EnvironmentLocale(), "tr_TR.UTF-8");
    setenv("LC_ALL", "fr_FR.UTF-8", 1);
    EXPECT_EQ(engine::EnvironmentLocale(), "fr_FR.UTF-8");
    // An empty one is as good as none.
    setenv("LC_ALL", "", 1);
    EXPECT_EQ(engine::EnvironmentLocale(), "tr_TR.UTF-8");
}

}  // namespace

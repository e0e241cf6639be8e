// What the page's facts become in the engine: the browser's key names as the game's keys and
// its language tag as the system language the localisation reads.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/backend/web/key_codes.h"
#include "platform/backend/web/language_tag.h"

namespace {

using engine::Key;

TEST(KeyCodes, TheDesktopsKeysByTheirPlaceOnTheKeyboard) {
    const std::pair<const char*, Key> known[] = {{"ArrowLeft", Key::Left},
                                                 {"ArrowRight", Key::Right},
                                                 {"ArrowUp", Key::Up},
                                                 {"ArrowDown", Key::Down},
                                                 {"KeyA", Key::A},
                                                 {"KeyD", Key::D},
                                                 {"KeyW", Key::W},
                                                 {"KeyS", Key::S},
                                                 {"Space", Key::Space},
                                                 {"Enter", Key::Enter},
                                                 {"NumpadEnter", Key::Enter},
                                                 {"Escape", Key::Escape},
                                                 {"Backspace", Key::Backspace},
                                                 {"KeyP", Key::P},
                                                 {"Digit0", Key::Digit0},
                                                 {"Digit7", Key::Digit7},
                                                 {"Numpad9", Key::Digit9}};
    for (const auto& [code, key] : known) {
        ASSERT_TRUE(engine::KeyOfCode(code).has_value()) << code;
        EXPECT_EQ(*engine::KeyOfCode(code), key) << code;
    }
}

TEST(KeyCodes, OtherKeysStayTheBrowsers) {
    // Letters by what they print are not codes; reload and tools keys are not the game's.
    for (const char* code :
         {"a", "F5", "F12", "KeyQ", "ShiftLeft", "", "arrowleft", "Digit", "Digit10", "NumpadAdd"})
        EXPECT_FALSE(engine::KeyOfCode(code).has_value()) << code;
}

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

}  // namespace

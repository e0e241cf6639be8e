// What the page's facts become in the engine: the browser's key names as the game's keys (its
// language tag is read as every other one is: tests/platform/core/language_tag_test.cpp).
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/backend/web/key_codes.h"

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

}  // namespace

/*
 * Turns a browser key code into an engine key, first by exact, case-sensitive match in a fixed
 * table, then by working out the digit from the code's last character.
 */
#include "platform/backend/web/key_codes.h"

#include <utility>

namespace engine {

std::optional<Key> KeyOfCode(std::string_view code) {
    static constexpr std::pair<std::string_view, Key> Codes[] = {
        {"ArrowLeft", Key::Left},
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
    };
    for (const auto& [name, key] : Codes)
        if (name == code) return key;
    // "Digit0".."Digit9" and "Numpad0".."Numpad9".
    for (const std::string_view prefix : {std::string_view("Digit"), std::string_view("Numpad")})
        if (code.size() == prefix.size() + 1 && code.substr(0, prefix.size()) == prefix &&
            code.back() >= '0' && code.back() <= '9')
            return DigitKey(code.back() - '0');
    // Reached by codes of other shapes too: "Digit7" is its prefix plus one character and passes
    // above, while "NumpadAdd" is nine characters where that prefix allows seven.
    return std::nullopt;
}

}  // namespace engine

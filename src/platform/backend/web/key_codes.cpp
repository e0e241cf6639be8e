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
    };
    for (const auto& [name, key] : Codes)
        if (name == code) return key;
    return std::nullopt;
}

}  // namespace engine

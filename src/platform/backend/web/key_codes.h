// The browser's physical key names (KeyboardEvent.code) the game knows, as engine keys: the
// same keys the desktop maps, wherever a layout puts their letters.
#pragma once

#include <optional>
#include <string_view>

#include "platform/input/input_state.h"

namespace engine {

std::optional<Key> KeyOfCode(std::string_view code);

}  // namespace engine

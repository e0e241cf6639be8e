// Where a player would press a control: the centre of its rect on the current screen, for
// controls the autoplay driver finds by what they are rather than by name.
#pragma once

#include <optional>
#include <string_view>

#include "platform/core/math.h"

namespace engine {
class GameObject;
class Engine;
}  // namespace engine

namespace beetle {

std::optional<engine::Vec2> PressPoint(const engine::GameObject& control);
// The first active, pressable button of the active scene whose own text, or a text below
// it, reads this label, whatever the letters' case.
const engine::GameObject* ButtonLabelled(engine::Engine& engine, std::string_view label);

}  // namespace beetle

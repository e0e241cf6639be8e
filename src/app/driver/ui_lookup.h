// Finds the UI object a script names: the first active object of that name with a rect,
// in the active scene and then the persistent one, in creation order. It presses nothing.
#pragma once

#include <optional>
#include <string_view>

#include "platform/core/math.h"

namespace engine {
class Engine;
class RectTransform;
}  // namespace engine

namespace beetle {

engine::RectTransform* FindUiObject(engine::Engine& engine, std::string_view name);
// The centre of that object's rect in screen pixels, laid out for the current screen.
std::optional<engine::Vec2> UiObjectCentre(engine::Engine& engine, std::string_view name);

}  // namespace beetle

// What the autoplay driver presses on the popups, as a player would: the tutorial's control
// once it is open, and at the one-more-chance offer the continue or the decline control, by
// the run's choice. It only finds the point; the driver taps it through the input layer.
#pragma once

#include <optional>

#include "platform/core/math.h"

namespace engine {
class Engine;
}

namespace beetle {

enum class OfferChoice { Decline, Accept };

// The screen point to tap now, if a popup waits for the player.
std::optional<engine::Vec2> PopupTapTarget(engine::Engine& engine, OfferChoice offers);

}  // namespace beetle

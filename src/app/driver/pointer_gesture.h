// The frames of a scripted pointer gesture: where the mouse is and whether its button goes
// down or up, one step per frame, in screen pixels. It knows screens and densities; it does
// not read scripts or decide when a gesture starts.
#pragma once

#include <optional>
#include <vector>

#include "input/swipe.h"
#include "platform/core/device.h"
#include "platform/core/math.h"
#include "platform/input/input_state.h"

namespace beetle {

struct PointerStep {
    engine::Vec2 position;
    std::optional<bool> button;  // pressed or released this frame; unchanged when empty
};

using PointerGesture = std::vector<PointerStep>;

// Far beyond the detector's 0.5 cm, so a swipe counts at any density.
inline constexpr float SwipeDragCentimetres = 2;
// Frames between the press and the frame that reaches the end point.
inline constexpr int SwipeMoveFrames = 4;

// Pixels per centimetre at this density; 0 (unknown) counts as 72 dpi, as the detector does.
float PixelsPerCentimetre(float dpi);
// Where swipes start: the lower middle of the screen, where a thumb would be.
engine::Vec2 SwipeStartPoint(const engine::DeviceInfo& device);
// Press at the start point, move in a straight line over a few frames, release at the end.
PointerGesture SwipeGesture(Swipe direction, const engine::DeviceInfo& device);
// Press on the point in one frame, release there in the next.
PointerGesture TapGesture(engine::Vec2 at);

void ApplyPointerStep(const PointerStep& step, engine::InputCollector& input);

}  // namespace beetle

/*
 * Turns a swipe direction or a tap point into mouse steps, one per frame, with the swipe's length
 * set in centimetres and converted through the screen's density.
 */
#include "app/driver/pointer_gesture.h"

#include "input/swipe_manager.h"

namespace beetle {

using engine::Vec2;

float PixelsPerCentimetre(float dpi) {
    return (dpi > 0 ? dpi : SwipeManager::DefaultDpi) / SwipeManager::DpcmFactor;
}

Vec2 SwipeStartPoint(const engine::DeviceInfo& device) {
    return {static_cast<float>(device.screenWidth) * 0.5f,
            static_cast<float>(device.screenHeight) * 0.3f};
}

PointerGesture SwipeGesture(Swipe direction, const engine::DeviceInfo& device) {
    Vec2 unit;
    for (const auto& [swipe, vector] : SwipeManager::CardinalDirections)
        if (swipe == direction) unit = vector / vector.Length();
    // A direction without an entry in the table leaves the vector at zero and gives an empty
    // gesture.
    if (unit == Vec2{}) return {};
    const Vec2 from = SwipeStartPoint(device);
    const Vec2 to = from + unit * (SwipeDragCentimetres * PixelsPerCentimetre(device.dpi));
    // With 4 move frames the points lie at 0.25, 0.5, 0.75 and 1 of the way, so press, moves and
    // release make 6 steps.
    PointerGesture steps{PointerStep{from, true}};
    for (int i = 1; i <= SwipeMoveFrames; ++i)
        steps.push_back({Vec2::Lerp(from, to, static_cast<float>(i) / SwipeMoveFrames), {}});
    steps.push_back({to, false});
    return steps;
}

PointerGesture TapGesture(Vec2 at) {
    return {PointerStep{at, true}, PointerStep{at, false}};
}

void ApplyPointerStep(const PointerStep& step, engine::InputCollector& input) {
    // The move comes first so that the press or release happens at this step's position.
    input.MouseMove(step.position);
    if (step.button) input.MouseButton(*step.button);
}

}  // namespace beetle

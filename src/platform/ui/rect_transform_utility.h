// Conversions between screen pixels and UI rects on the overlay canvas, where UI world space
// is screen space. For a 3D point seen by a camera, pass the camera. Pure functions, no state.
#pragma once

#include "platform/core/math.h"

namespace engine {

class Camera;
class RectTransform;

struct RectTransformUtility {
    // The screen point in the rect's local space, relative to its pivot. false when the
    // rect's plane is edge-on to the screen and the point cannot be placed on it.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screen,
                                                   Vec2& local);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screen);
    // Where a world point shows on screen: through the camera, or as itself for UI objects
    // on the overlay canvas (camera null).
    static Vec2 WorldToScreenPoint(const Camera* camera, Vec3 world);
};

}  // namespace engine

// A perspective camera looking along its transform's forward (+z turned by its rotation) in
// the left-handed, y-up world; converts between world points and screen pixels over the
// whole screen. It renders nothing: the drawing code reads it.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

class Camera : public Component {
  public:
    float fieldOfView = 60;  // vertical, degrees
    // The narrowest screen shape (width over height) that shows `fieldOfView`: a narrower
    // screen keeps the width of view this shape has and sees farther up and down instead
    // (a tall phone, more sky and road; never less across). 0: the vertical field holds on
    // every shape, and a narrower screen sees less across.
    float narrowestAspect = 0;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Color backgroundColor{0, 0, 0, 1};

    // Screen width over height (1 for an empty screen).
    float aspect() const;
    // The tangent of half the vertical field of view on the current screen.
    float halfHeightTangent() const;
    // Screen pixels (origin bottom left) in x and y; z is the depth along the view direction.
    // A point behind the camera comes out mirrored, with a negative z.
    Vec3 WorldToScreenPoint(Vec3 world) const;
    // The inverse: the world point at screen x, y and depth z.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    // From world space to the camera's own axes (x right, y up, z forward), and back.
    Vec3 WorldToView(Vec3 world) const;
    Vec3 ViewToWorld(Vec3 view) const;

    // The first active, enabled camera tagged "MainCamera", or null.
    static Camera* main();
};

}  // namespace engine

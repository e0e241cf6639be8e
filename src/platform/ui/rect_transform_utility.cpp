/*
 * Maps screen points into a rect's local space and world points onto the screen. The containment
 * test builds on the local conversion, so it respects the rect's rotation and scale instead of
 * testing a bounding box.
 */
#include "platform/ui/rect_transform_utility.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"

namespace engine {

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                              Vec2 screen, Vec2& local) {
    // The overlay looks along +z: cast from the screen point straight into the rect's plane.
    const Transform& t = rect.transform();
    // The rect's plane faces along its rotated z axis. A z component near zero means the view ray
    // runs parallel to the plane, and the division below would blow up.
    const Vec3 normal = t.rotation() * Vec3{0, 0, 1};
    if (std::fabs(normal.z) < 1e-6f) return false;
    const Vec3 origin{screen.x, screen.y, 0};
    // Solves for the depth at which the ray from the screen point meets the plane through the
    // rect's position. For an unrotated rect at z = 5 the normal is (0, 0, 1) and the result is 5.
    const float along = Vec3::Dot(t.position() - origin, normal) / normal.z;
    local = t.InverseTransformPoint(origin + Vec3{0, 0, along}).xy();
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screen) {
    Vec2 local;
    // The conversion runs first because it fills local; an edge-on rect contains no point.
    return ScreenPointToLocalPointInRectangle(rect, screen, local) && rect.rect().Contains(local);
}

Vec2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vec3 world) {
    return camera ? camera->WorldToScreenPoint(world).xy() : world.xy();
}

}  // namespace engine

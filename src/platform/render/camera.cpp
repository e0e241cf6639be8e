#include "platform/render/camera.h"

#include "platform/core/device.h"
#include "platform/core/engine.h"
#include "platform/core/exact_math.h"

namespace engine {

namespace {
Vec2 ScreenSize() {
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}
}  // namespace

float Camera::aspect() const {
    const Vec2 s = ScreenSize();
    return s.x > 0 && s.y > 0 ? s.x / s.y : 1.0f;
}

float Camera::halfHeightTangent() const {
    const float tangent = exact::Tan(fieldOfView * Deg2Rad / 2);
    const float a = aspect();
    // On the narrowest shape and wider the field is exactly as set, so those screens (the
    // reference one among them) project as they always have.
    if (!(narrowestAspect > 0) || a >= narrowestAspect) return tangent;
    return tangent * (narrowestAspect / a);
}

Vec3 Camera::WorldToView(Vec3 world) const {
    return transform().rotation().Inverse() * (world - transform().position());
}

Vec3 Camera::ViewToWorld(Vec3 view) const {
    return transform().position() + transform().rotation() * view;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec3 v = WorldToView(world);
    const Vec2 screen = ScreenSize();
    const float halfHeight = halfHeightTangent();
    // On the camera's plane itself there is no projection; keep it finite at the centre.
    const float depth = v.z != 0 ? v.z : 1e-6f;
    const float ndcY = v.y / (depth * halfHeight);
    const float ndcX = v.x / (depth * halfHeight * aspect());
    return {(ndcX + 1) / 2 * screen.x, (ndcY + 1) / 2 * screen.y, v.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 p) const {
    const Vec2 screen = ScreenSize();
    const float halfHeight = halfHeightTangent();
    const float ndcX = screen.x > 0 ? p.x / screen.x * 2 - 1 : 0;
    const float ndcY = screen.y > 0 ? p.y / screen.y * 2 - 1 : 0;
    const Vec3 view{ndcX * p.z * halfHeight * aspect(), ndcY * p.z * halfHeight, p.z};
    return ViewToWorld(view);
}

Camera* Camera::main() {
    for (Camera* c : Engine::Current().FindObjectsOfType<Camera>())
        if (c->CompareTag("MainCamera")) return c;
    return nullptr;
}

}  // namespace engine

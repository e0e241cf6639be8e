#include "platform/core/math.h"

#include "platform/core/exact_math.h"

// The turns go through the engine's own math, the same bits in every build; sqrt, fabs, fmod
// and copysign are exact in IEEE and stay the C library's.

namespace engine {

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
    const float len = axis.Length();
    if (len <= 0) return Identity();
    axis = axis / len;
    const float half = degrees * Deg2Rad * 0.5f;
    const float s = exact::Sin(half);
    return {axis.x * s, axis.y * s, axis.z * s, exact::Cos(half)};
}

Quat Quat::Euler(Vec3 d) {
    // Z first, then X, then Y: q = qy * qx * qz.
    return AngleAxis(d.y, {0, 1, 0}) * AngleAxis(d.x, {1, 0, 0}) * AngleAxis(d.z, {0, 0, 1});
}

Quat Quat::Normalized() const {
    const float n = std::sqrt(x * x + y * y + z * z + w * w);
    if (n <= 0) return Identity();
    return {x / n, y / n, z / n, w / n};
}

float Quat::Angle(Quat a, Quat b) {
    const float d = std::min(std::fabs(Dot(a, b)), 1.0f);
    return 2.0f * exact::Acos(d) * Rad2Deg;
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
    float d = Dot(a, b);
    if (d < 0) {  // take the shorter arc
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    if (d > 0.9995f) {
        return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                    a.w + (b.w - a.w) * t}
            .Normalized();
    }
    const float theta = exact::Acos(d);
    const float s = exact::Sin(theta);
    const float wa = exact::Sin((1 - t) * theta) / s;
    const float wb = exact::Sin(t * theta) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

Vec3 Quat::operator*(Vec3 v) const {
    const Vec3 u{x, y, z};
    const Vec3 t = Vec3::Cross(u, v) * 2.0f;
    return v + t * w + Vec3::Cross(u, t);
}

namespace {
float Wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    if (r >= 360.0f - 1e-4f) r = 0;
    return r;
}
}  // namespace

Vec3 Quat::EulerAngles() const {
    // Inverse of Euler() for q = qy * qx * qz.
    const float sinX = 2.0f * (w * x - y * z);
    float ex;
    if (std::fabs(sinX) >= 1.0f) {
        ex = std::copysign(Pi / 2, sinX);
    } else {
        ex = exact::Asin(sinX);
    }
    const float ey = exact::Atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y));
    const float ez = exact::Atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z));
    return {Wrap360(ex * Rad2Deg), Wrap360(ey * Rad2Deg), Wrap360(ez * Rad2Deg)};
}

}  // namespace engine

// Drives a value reached through a getter and a setter, mixing linearly from the value read
// at the start to a fixed end. Knows nothing of targets: the playback checks those first.
#pragma once

#include <functional>
#include <utility>

#include "platform/core/math.h"
#include "platform/tween/tween_core.h"

namespace engine {

// a * (1 - t) + b * t rather than a + (b - a) * t: exact at both ends, so a finished tween
// lands on its end value to the last bit.
inline float Mix(float a, float b, float t) {
    return a * (1 - t) + b * t;
}
inline Vec2 Mix(Vec2 a, Vec2 b, float t) {
    return {Mix(a.x, b.x, t), Mix(a.y, b.y, t)};
}
inline Vec3 Mix(Vec3 a, Vec3 b, float t) {
    return {Mix(a.x, b.x, t), Mix(a.y, b.y, t), Mix(a.z, b.z, t)};
}
inline Color Mix(Color a, Color b, float t) {
    return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), Mix(a.a, b.a, t)};
}

template <typename T>
class ValueDriver final : public TweenDriver {
  public:
    ValueDriver(std::function<T()> get, std::function<void(T)> set, T end)
        : get_(std::move(get)), set_(std::move(set)), end_(end) {}

    void Begin() override {
        if (get_) start_ = get_();
    }
    void Apply(float progress) override {
        if (set_) set_(Mix(start_, end_, progress));
    }

  private:
    std::function<T()> get_;
    std::function<void(T)> set_;
    T start_{};
    T end_;
};

}  // namespace engine

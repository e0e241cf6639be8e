#include "platform/tween/punch_wave.h"

#include <algorithm>
#include "platform/core/exact_math.h"
#include "platform/core/math.h"

namespace engine {

namespace {

// Where swing k ends: 0 is the start, `swings` the return to the start.
float Turn(int k, int swings, float elasticity) {
    if (k <= 0 || k >= swings) return 0;
    const int swing = k - 1;
    if (swing % 2 == 0) return 1 - static_cast<float>(swing) / swings;
    return -elasticity * (1 - static_cast<float>(swing - 1) / swings);
}

}  // namespace

int PunchSwings(int vibrato, float duration) {
    const float n = static_cast<float>(std::max(vibrato, 0)) * std::max(duration, 0.0f);
    return std::max(2, static_cast<int>(std::min(n, 1000.0f)));
}

float PunchWave(float progress, int swings, float elasticity) {
    if (!(progress > 0) || progress >= 1 || swings < 1) return 0;
    elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    const float x = progress * swings;
    const int k = std::min(static_cast<int>(x), swings - 1);
    const float along = x - k;
    // Eased in and out within each swing, so the value slows at every turn like a spring.
    const float s = (1 - exact::Cos(along * Pi)) / 2;
    const float from = Turn(k, swings, elasticity);
    const float to = Turn(k + 1, swings, elasticity);
    return from + (to - from) * s;
}

}  // namespace engine

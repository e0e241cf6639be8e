/*
 * Draws integers by scaling, and forwards the static calls to the current engine's generator.
 */
#include "platform/core/random.h"

#include "platform/core/engine.h"

namespace engine {

int RandomSource::Range(int min, int max) {
    // An empty range uses up no draw.
    if (max <= min) return min;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Keeps the high half of the product: for Range(0, 6), a draw of 2^31 gives 3.
    const auto pick = (static_cast<std::uint64_t>(Draw()) * span) >> 32;
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(pick));
}

float Random::Value() {
    return Engine::Current().random().Value();
}
float Random::Range(float min, float max) {
    return Engine::Current().random().Range(min, max);
}
int Random::Range(int min, int max) {
    return Engine::Current().random().Range(min, max);
}

}  // namespace engine

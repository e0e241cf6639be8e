// The pulse of a changed counter on the ride's overlay: up to 1.3 times its size in 0.2 s and
// back in 0.2 s, in game time (so it waits while the ride is paused). Changes no text.
#pragma once

namespace engine {
class Transform;
}

namespace beetle {

inline constexpr float CounterPulseScale = 1.3f;
inline constexpr float CounterPulseSeconds = 0.2f;

void PulseCounter(engine::Transform& counter);

}  // namespace beetle

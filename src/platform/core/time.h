// The frame loop's clocks: scaled and unscaled frame time, game and unscaled time, real time
// since start-up, and the global time scale. Only the engine advances them.
#pragma once

#include <cstdint>

namespace engine {

inline constexpr double MaxDeltaTime = 1.0 / 3.0;

struct TimeState {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double time = 0;
    double unscaledTime = 0;
    double realtimeSinceStartup = 0;
    float timeScale = 1;
    std::uint64_t frameCount = 0;

    // Step 1 of the frame: clamps the real delta (NaN or negative count as 0).
    void Advance(double realDelta);
    // Step 1 of a frame in which the game stands still (an outside screen covers it): real
    // time and the frame count go on, the deltas are 0 and game and unscaled time hold.
    void AdvanceRealTimeOnly(double realDelta);
};

// The facade game code reads.
struct Time {
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static float timeScale();
    static void SetTimeScale(float scale);
    static float fixedDeltaTime();
    static std::uint64_t frameCount();
};

}  // namespace engine

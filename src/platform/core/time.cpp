/*
 * Advances the frame clocks from a measured delta and serves them to game code from the current
 * engine. The clocks add up in double and are narrowed to float when read.
 */
#include "platform/core/time.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"

namespace engine {

namespace {
// Infinity passes through; the callers keep it out of the real-time clock.
double Valid(double realDelta) {
    return (std::isnan(realDelta) || realDelta < 0) ? 0.0 : realDelta;
}
}  // namespace

void TimeState::Advance(double realDelta) {
    const double valid = Valid(realDelta);
    if (std::isfinite(valid)) realtimeSinceStartup += valid;
    // Only the frame clocks are capped. A delta of 0.5 at time scale 2 adds 0.5 to real time, a
    // third to unscaled time and about 0.667 to game time.
    const double unscaled = std::min(valid, MaxDeltaTime);
    unscaledDeltaTime = static_cast<float>(unscaled);
    deltaTime = static_cast<float>(unscaled * timeScale);
    // Adds the rounded float, so game time moves by the same delta that game code reads.
    time += static_cast<double>(deltaTime);
    unscaledTime += unscaled;
    ++frameCount;
}

void TimeState::AdvanceRealTimeOnly(double realDelta) {
    const double valid = Valid(realDelta);
    if (std::isfinite(valid)) realtimeSinceStartup += valid;
    unscaledDeltaTime = 0;
    deltaTime = 0;
    ++frameCount;
}

float Time::deltaTime() {
    return Engine::Current().time().deltaTime;
}
float Time::unscaledDeltaTime() {
    return Engine::Current().time().unscaledDeltaTime;
}
float Time::time() {
    return static_cast<float>(Engine::Current().time().time);
}
float Time::unscaledTime() {
    return static_cast<float>(Engine::Current().time().unscaledTime);
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(Engine::Current().time().realtimeSinceStartup);
}
float Time::timeScale() {
    return Engine::Current().time().timeScale;
}
void Time::SetTimeScale(float scale) {
    // NaN and negative scales become 0, which keeps game time from running backwards.
    Engine::Current().time().timeScale = (std::isnan(scale) || scale < 0) ? 0.0f : scale;
}
// The physics world owns the fixed step; the clock only reports it.
float Time::fixedDeltaTime() {
    return Engine::Current().physics().fixedDeltaTime;
}
std::uint64_t Time::frameCount() {
    return Engine::Current().time().frameCount;
}

}  // namespace engine

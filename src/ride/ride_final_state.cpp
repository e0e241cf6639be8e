/*
 * Collects the figures a ride ended with into one record and condenses them into a 64-bit hash,
 * also available as text. ReadRideFinalState only reads from the managers and the engine, and a
 * manager that does not exist leaves its fields at their defaults. Equal records give equal
 * hashes, so two rides can be compared by one short value.
 */
#include "ride/ride_final_state.h"

#include <cstdio>
#include <cstring>

#include "platform/core/engine.h"
#include "popups/time_is_up_popup.h"
#include "ride/beetle_controller.h"
#include "ride/level_manager.h"
#include "ride/point_manager.h"
#include "ride/time_manager.h"

namespace beetle {

namespace {

class Fnv1a {
  public:
    void Add(std::uint64_t v) {
        for (int i = 0; i < 8; ++i) {
            // Bytes are taken from the low end by shifting, so the result does not depend on the
            // machine's byte order: 0x0102 feeds 02, then 01, then six zeros.
            hash_ ^= (v >> (8 * i)) & 0xff;
            hash_ *= 0x100000001b3ull;
        }
    }
    void Add(std::int64_t v) { Add(static_cast<std::uint64_t>(v)); }
    // Widened with its sign, so -1 feeds eight ff bytes, the same as a 64-bit -1.
    void Add(int v) { Add(static_cast<std::uint64_t>(static_cast<std::int64_t>(v))); }
    void Add(float v) {
        std::uint32_t bits = 0;
        // Hashes the exact bit pattern without rounding: the smallest difference changes the
        // input, and even 0.0 and -0.0 count as different.
        std::memcpy(&bits, &v, sizeof bits);
        Add(static_cast<std::uint64_t>(bits));
    }
    void Add(double v) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        Add(bits);
    }
    std::uint64_t value() const { return hash_; }

  private:
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

}  // namespace

std::uint64_t RideFinalState::Hash() const {
    Fnv1a h;
    // The order is part of the result; moving, adding or dropping a field changes the hash of
    // every ride.
    h.Add(score);
    h.Add(points);
    h.Add(multiplier);
    h.Add(timeLeft);
    h.Add(way);
    h.Add(carX);
    h.Add(carY);
    h.Add(frames);
    h.Add(frameCount);
    h.Add(time);
    h.Add(randomDraws);
    return h.value();
}

std::string RideFinalState::HashText() const {
    // Sixteen hex digits, padded with leading zeros, plus the terminating null.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(Hash()));
    return text;
}

RideFinalState ReadRideFinalState(engine::Engine& engine, std::uint64_t frames) {
    RideFinalState s;
    if (const LevelManager* levels = LevelManager::Instance().get())
        if (levels->timeIsUpPopup) s.score = levels->timeIsUpPopup->multipliedScore();
    if (const PointManager* points = PointManager::Instance().get()) {
        s.points = points->GetPoints();
        s.multiplier = points->GetMultiplier();
    }
    if (const TimeManager* timer = TimeManager::Instance().get())
        s.timeLeft = timer->GetRemainingTime();
    if (const BeetleController* car = BeetleController::Instance().get()) {
        s.way = car->GetCurrentWayIndex();
        const engine::Vec3 p = car->transform().position();
        s.carX = p.x;
        s.carY = p.y;
    }
    s.frames = frames;
    s.frameCount = engine.time().frameCount;
    s.time = engine.time().time;
    s.randomDraws = engine.random().draws();
    return s;
}

}  // namespace beetle

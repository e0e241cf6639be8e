// What a ride came to, as a verifier states it: the score the result screen states, the
// counters behind it, the car, the clocks and the generator, and one hash over them all (the
// same bits on every build). It reads the ride; it plays nothing and judges nothing.
#pragma once

#include <cstdint>
#include <string>

namespace engine {
class Engine;
}

namespace beetle {

struct RideFinalState {
    std::int64_t score = 0;  // the result screen's (doubled) score; 0 before it shows
    int points = 0;
    int multiplier = 0;
    float timeLeft = 0;
    int way = -1;  // the car's lane; -1 with no car
    float carX = 0;
    float carY = 0;
    std::uint64_t frames = 0;  // of the ride, as played
    std::uint64_t frameCount = 0;
    double time = 0;
    std::uint64_t randomDraws = 0;

    // FNV-1a (64 bits) over the fields above in their order, each little-endian: integers as
    // 64 bits, floats and doubles by their IEEE bits.
    std::uint64_t Hash() const;
    // The hash as 16 hexadecimal digits.
    std::string HashText() const;
};

// The ride scene's state now (after its last frame); `frames` the ride's frames played.
RideFinalState ReadRideFinalState(engine::Engine& engine, std::uint64_t frames);

}  // namespace beetle

// White noise from its own seeded generator, so a clip's hiss is the same on every run and
// every platform. It does not touch the engine's shared random generator.
#pragma once

#include <cstdint>

namespace beetle::sound {

class Noise {
  public:
    explicit Noise(std::uint32_t seed) : state_(seed == 0 ? 0x9e3779b9u : seed) {}
    // Uniform in [-1, 1).
    float Next() {
        // xorshift32: tiny, fast and identical everywhere.
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(static_cast<double>(state_) / 2147483648.0 - 1.0);
    }

  private:
    std::uint32_t state_;
};

}  // namespace beetle::sound

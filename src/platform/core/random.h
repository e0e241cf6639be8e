// The shared random generator. The platform seeds it (from the clock or a flag); game code
// only draws. Draws are the same for a seed on every platform (no library distributions).
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class RandomSource {
  public:
    explicit RandomSource(std::uint64_t seed = 1) { Seed(seed); }
    void Seed(std::uint64_t seed) {
        seed_ = seed;
        draws_ = 0;
        gen_.seed(static_cast<std::mt19937::result_type>(seed ^ (seed >> 32)));
    }
    // The last seed and the draws made since: a ride's recording starts the generator again
    // where the ride found it, by seeding it and skipping that many draws.
    std::uint64_t seed() const { return seed_; }
    std::uint64_t draws() const { return draws_; }
    void Skip(std::uint64_t draws) {
        gen_.discard(draws);
        draws_ += draws;
    }
    // Uniform in [0, 1], both ends possible.
    float Value() { return static_cast<float>(static_cast<double>(Draw()) / 4294967295.0); }
    // Uniform in [min, max], both ends possible.
    float Range(float min, float max) { return min + (max - min) * Value(); }
    // Uniform in [min, max), the upper end excluded; min when the range is empty.
    int Range(int min, int max);

  private:
    std::uint32_t Draw() {
        ++draws_;
        return static_cast<std::uint32_t>(gen_());
    }

    std::mt19937 gen_;
    std::uint64_t seed_ = 0;
    std::uint64_t draws_ = 0;
};

// The facade that game code draws through.
struct Random {
    static float Value();
    static float Range(float min, float max);
    static int Range(int min, int max);
};

}  // namespace engine

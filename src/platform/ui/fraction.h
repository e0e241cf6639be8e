// A float that stays in [0, 1]: assigning clamps it (NaN becomes 0), reading gives the float.
// For fields such as a fill amount that must never leave the unit range.
#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

class Fraction {
  public:
    constexpr Fraction() = default;
    Fraction(float v) : value_(Clamp(v)) {}
    Fraction& operator=(float v) {
        value_ = Clamp(v);
        return *this;
    }
    operator float() const { return value_; }

  private:
    static float Clamp(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }
    float value_ = 1;
};

}  // namespace engine

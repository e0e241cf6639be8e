// Exact decimal arithmetic for numbers in text: a decimal of up to 800 digits that is shifted
// by powers of two and rounded once, so that text becomes the nearest float or double and a
// float's exact digits can be rounded as printf rounds them. It reads and writes no text.
#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

class ExactDecimal {
  public:
    // The digits of a decimal number: "-12.5e3" and the like, already checked to be one (a
    // sign, digits with one dot at most, an exponent). Digits past the 800th count only as
    // "something more" for the rounding, which keeps it exact.
    static ExactDecimal FromText(std::string_view number);
    // mantissa * 2^exponent exactly (the value of a float or a double, by its parts).
    static ExactDecimal FromBinary(bool negative, std::uint64_t mantissa, int exponent);

    // The nearest double or float, ties to even; out of range, an infinity and overflow set.
    double ToDouble(bool* overflow = nullptr) const;
    float ToFloat(bool* overflow = nullptr) const;

    // Rounded to `digits` significant digits, ties to even (what "%.*g" prints); 0 or fewer
    // digits round to one unit of the place before the first digit or to zero.
    ExactDecimal RoundedTo(int digits) const;
    // Rounded to `places` digits after the point, ties to even (what "%.*f" prints).
    ExactDecimal RoundedToPlaces(int places) const { return RoundedTo(point_ + places); }

    // Significant digits without trailing zeros, and where the point stands: the value is
    // 0.d1d2d3... * 10^point.
    std::string_view digits() const { return {digits_, static_cast<std::size_t>(count_)}; }
    int point() const { return point_; }
    bool negative() const { return negative_; }

    static constexpr int MaxDigits = 800;

  private:
    struct Format {
        int mantissaBits, exponentBits, bias;
    };
    std::uint64_t ToBits(const Format& format, bool* overflow) const;
    void Shift(int bits);  // times 2^bits
    void ShiftLeft(int bits);
    void ShiftRight(int bits);
    bool RoundsUpAt(int digit) const;
    std::uint64_t RoundedInteger() const;
    void Trim();

    char digits_[MaxDigits];
    int count_ = 0;
    int point_ = 0;
    bool negative_ = false;
    bool truncated_ = false;  // nonzero digits were dropped past MaxDigits
};

}  // namespace engine

#include "platform/core/exact_decimal.h"

#include <cstring>

#include "platform/core/bit_cast.h"

namespace engine {

namespace {

// Left shifts work on 64-bit sums: a digit times 2^60 plus the carry still fits.
constexpr int MaxShift = 60;
// Binary digits to shift by to move the point past the given number of decimal digits.
constexpr int PowerSteps[] = {1, 3, 6, 9, 13, 16, 19, 23, 26};

constexpr double ExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                       1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The double of a short decimal by one correctly rounded operation, when both the digits and
// the power of ten are exact doubles; false when they are not.
bool QuickDouble(std::string_view digits, int exponent, bool negative, double& out) {
    if (digits.size() > 15 || exponent < -22 || exponent > 22) return false;
    std::uint64_t n = 0;
    for (const char c : digits)
        n = n * 10 + static_cast<std::uint64_t>(c - '0');
    double v = static_cast<double>(n);
    v = exponent < 0 ? v / ExactPowersOfTen[-exponent] : v * ExactPowersOfTen[exponent];
    out = negative ? -v : v;
    return true;
}

}  // namespace

ExactDecimal ExactDecimal::FromText(std::string_view text) {
    ExactDecimal d;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) d.negative_ = text[i++] == '-';
    bool sawDot = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.') {
            sawDot = true;
            continue;
        }
        if (c < '0' || c > '9') break;
        if (c == '0' && d.count_ == 0) {  // a leading zero only moves the point
            if (sawDot) --d.point_;
            continue;
        }
        if (!sawDot) ++d.point_;
        if (d.count_ < MaxDigits)
            d.digits_[d.count_++] = c;
        else if (c != '0')
            d.truncated_ = true;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool minus = false;
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) minus = text[i++] == '-';
        int e = 0;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
            if (e < 100000) e = e * 10 + (text[i] - '0');  // far past any double's range
        d.point_ += minus ? -e : e;
    }
    d.Trim();
    return d;
}

ExactDecimal ExactDecimal::FromBinary(bool negative, std::uint64_t mantissa, int exponent) {
    ExactDecimal d;
    d.negative_ = negative;
    char text[20];
    int n = 0;
    for (std::uint64_t m = mantissa; m > 0; m /= 10)
        text[n++] = static_cast<char>('0' + m % 10);
    for (int i = 0; i < n; ++i)
        d.digits_[i] = text[n - 1 - i];
    d.count_ = n;
    d.point_ = n;
    d.Trim();
    d.Shift(exponent);
    return d;
}

void ExactDecimal::Trim() {
    while (count_ > 0 && digits_[count_ - 1] == '0')
        --count_;
    if (count_ == 0) point_ = 0;
}

void ExactDecimal::Shift(int bits) {
    if (count_ == 0) return;
    for (; bits > MaxShift; bits -= MaxShift)
        ShiftLeft(MaxShift);
    for (; bits < -MaxShift; bits += MaxShift)
        ShiftRight(MaxShift);
    if (bits > 0) ShiftLeft(bits);
    if (bits < 0) ShiftRight(-bits);
}

void ExactDecimal::ShiftLeft(int bits) {
    // Written from the last digit backwards into room for the new leading ones.
    char out[MaxDigits + 20];
    int w = MaxDigits + 20;
    std::uint64_t n = 0;
    for (int r = count_ - 1; r >= 0; --r) {
        n += static_cast<std::uint64_t>(digits_[r] - '0') << bits;
        out[--w] = static_cast<char>('0' + n % 10);
        n /= 10;
    }
    for (; n > 0; n /= 10)
        out[--w] = static_cast<char>('0' + n % 10);
    const int produced = MaxDigits + 20 - w;
    point_ += produced - count_;
    count_ = produced < MaxDigits ? produced : MaxDigits;
    for (int i = count_; i < produced; ++i)
        if (out[w + i] != '0') truncated_ = true;
    std::memcpy(digits_, out + w, static_cast<std::size_t>(count_));
    Trim();
}

void ExactDecimal::ShiftRight(int bits) {
    int r = 0, w = 0;
    std::uint64_t n = 0;
    // Enough leading digits to cover the first shift.
    for (; (n >> bits) == 0; ++r) {
        if (r >= count_) {
            while ((n >> bits) == 0) {
                n *= 10;
                ++r;
            }
            break;
        }
        n = n * 10 + static_cast<std::uint64_t>(digits_[r] - '0');
    }
    point_ -= r - 1;
    const std::uint64_t mask = (std::uint64_t{1} << bits) - 1;
    for (; r < count_; ++r) {
        const std::uint64_t digit = n >> bits;
        n &= mask;
        digits_[w++] = static_cast<char>('0' + digit);
        n = n * 10 + static_cast<std::uint64_t>(digits_[r] - '0');
    }
    for (; n > 0; n *= 10) {
        const std::uint64_t digit = n >> bits;
        n &= mask;
        if (w < MaxDigits)
            digits_[w++] = static_cast<char>('0' + digit);
        else if (digit > 0)
            truncated_ = true;
    }
    count_ = w;
    Trim();
}

bool ExactDecimal::RoundsUpAt(int digit) const {
    if (digit < 0 || digit >= count_) return false;
    if (digits_[digit] == '5' && digit + 1 == count_) {  // exactly halfway: to even
        if (truncated_) return true;                     // a little more than halfway
        return digit > 0 && (digits_[digit - 1] - '0') % 2 != 0;
    }
    return digits_[digit] >= '5';
}

std::uint64_t ExactDecimal::RoundedInteger() const {
    if (point_ > 20) return ~std::uint64_t{0};
    std::uint64_t n = 0;
    int i = 0;
    for (; i < point_ && i < count_; ++i)
        n = n * 10 + static_cast<std::uint64_t>(digits_[i] - '0');
    for (; i < point_; ++i)
        n *= 10;
    if (RoundsUpAt(point_)) ++n;
    return n;
}

ExactDecimal ExactDecimal::RoundedTo(int digits) const {
    ExactDecimal d = *this;
    if (digits >= count_) return d;
    if (digits < 0) {  // below half the last place kept: zero, with its sign
        d.count_ = 0;
        d.point_ = 0;
        d.truncated_ = false;
        return d;
    }
    if (RoundsUpAt(digits)) {
        int i = digits - 1;
        while (i >= 0 && d.digits_[i] == '9')
            --i;
        if (i < 0) {  // all nines: one digit more before the point
            d.digits_[0] = '1';
            d.count_ = 1;
            ++d.point_;
        } else {
            ++d.digits_[i];
            d.count_ = i + 1;
        }
    } else {
        d.count_ = digits;
    }
    d.truncated_ = false;
    d.Trim();
    return d;
}

std::uint64_t ExactDecimal::ToBits(const Format& f, bool* overflow) const {
    ExactDecimal d = *this;
    const int maxExponent = (1 << f.exponentBits) - 1;
    std::uint64_t mantissa = 0;
    int exponent = f.bias;
    bool over = false;
    if (d.count_ == 0 || d.point_ < -330) {
        // zero, or too small for any subnormal
    } else if (d.point_ > 310) {
        over = true;
    } else {
        // Scale by powers of two into [0.5, 1).
        int e = 0;
        while (d.point_ > 0) {
            const int n = d.point_ >= 9 ? 27 : PowerSteps[d.point_];
            d.Shift(-n);
            e += n;
        }
        while (d.point_ < 0 || (d.point_ == 0 && d.digits_[0] < '5')) {
            const int n = -d.point_ >= 9 ? 27 : PowerSteps[-d.point_];
            d.Shift(n);
            e -= n;
        }
        --e;                   // [1, 2)
        if (e < f.bias + 1) {  // subnormal: move the point up to the smallest exponent
            const int n = f.bias + 1 - e;
            d.Shift(-n);
            e += n;
        }
        if (e - f.bias >= maxExponent) {
            over = true;
        } else {
            d.Shift(1 + f.mantissaBits);
            mantissa = d.RoundedInteger();
            if (mantissa == std::uint64_t{2} << f.mantissaBits) {  // rounding carried a bit
                mantissa >>= 1;
                ++e;
                if (e - f.bias >= maxExponent) over = true;
            }
            if ((mantissa & (std::uint64_t{1} << f.mantissaBits)) == 0) e = f.bias;  // subnormal
            exponent = e;
        }
    }
    if (over) {
        mantissa = 0;
        exponent = maxExponent + f.bias;
    }
    if (overflow) *overflow = over;
    std::uint64_t bits = mantissa & ((std::uint64_t{1} << f.mantissaBits) - 1);
    bits |= static_cast<std::uint64_t>((exponent - f.bias) & maxExponent) << f.mantissaBits;
    if (negative_) bits |= std::uint64_t{1} << (f.mantissaBits + f.exponentBits);
    return bits;
}

double ExactDecimal::ToDouble(bool* overflow) const {
    double quick = 0;
    if (!truncated_ && QuickDouble(digits(), point_ - count_, negative_, quick)) {
        if (overflow) *overflow = false;
        return quick;
    }
    return BitCast<double>(ToBits({52, 11, -1023}, overflow));
}

float ExactDecimal::ToFloat(bool* overflow) const {
    double quick = 0;
    if (!truncated_ && QuickDouble(digits(), point_ - count_, negative_, quick)) {
        // The nearest double rounds to the nearest float unless it lies halfway between two
        // floats: no float can stand between a number and its nearest double.
        const std::uint64_t bits = BitCast<std::uint64_t>(quick);
        const bool halfway = (bits & 0x1FFFFFFF) == 0x10000000;
        const double magnitude = quick < 0 ? -quick : quick;
        if (!halfway && magnitude >= 0x1p-126 && magnitude <= 0x1.fffffep127) {
            if (overflow) *overflow = false;
            return static_cast<float>(quick);
        }
    }
    return BitCast<float>(static_cast<std::uint32_t>(ToBits({23, 8, -127}, overflow)));
}

}  // namespace engine

#include "platform/core/exact_math.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace engine::exact {

namespace {

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Infinity = std::numeric_limits<float>::infinity();

// pi as the nearest double plus what it leaves out, for the sums near pi and pi/2.
constexpr double PiHi = 0x1.921fb54442d18p+1;
constexpr double PiLo = 0x1.1a62633145c07p-53;
constexpr double HalfPiHi = PiHi / 2;
constexpr double HalfPiLo = PiLo / 2;
constexpr double QuarterPi = PiHi / 4;
// ln 2 with its last 8 bits clear, so that n ln 2 is exact for |n| < 256, and the rest.
constexpr double Ln2Hi = 0x1.62e42fefa3a00p-1;
constexpr double Ln2Lo = -0x1.0ca86c3898d00p-49;
constexpr double Ln2 = 0x1.62e42fefa39efp-1;
constexpr double Log2E = 0x1.71547652b82fep+0;
constexpr double Sqrt2 = 0x1.6a09e667f3bcdp+0;

constexpr std::uint32_t SignBit = 0x80000000u;
constexpr std::uint32_t InfinityBits = 0x7f800000u;
constexpr std::uint32_t QuarterPiBits = 0x3f490fdau;  // the largest float below pi/4
constexpr std::uint32_t OneBits = 0x3f800000u;

// std::bit_cast, which the page's library (libc++ of Emscripten 3.1.6) does not have yet.
template <typename To, typename From>
To BitCast(From from) {
    static_assert(sizeof(To) == sizeof(From));
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}

std::uint32_t Bits(float x) {
    return BitCast<std::uint32_t>(x);
}

bool IsNaN(float x) {
    return (Bits(x) & ~SignBit) > InfinityBits;
}

double PowerOfTwo(int n) {  // n in [-1022, 1023]
    return BitCast<double>(static_cast<std::uint64_t>(n + 1023) << 52);
}

// The nearest whole number, for |t| well inside int's range.
int Nearest(double t) {
    return static_cast<int>(t >= 0 ? t + 0.5 : t - 0.5);
}

// sin r and cos r for |r| <= pi/4 (a little more is fine): the first terms left out, r^17/17!
// and r^18/18!, are below 1e-16 there.
double SinSeries(double r) {
    const double z = r * r;
    return r + r * z *
                   (-1.0 / 6 +
                    z * (1.0 / 120 +
                         z * (-1.0 / 5040 +
                              z * (1.0 / 362880 +
                                   z * (-1.0 / 39916800 +
                                        z * (1.0 / 6227020800 + z * (-1.0 / 1307674368000)))))));
}

double CosSeries(double r) {
    const double z = r * r;
    return 1 + z * (-1.0 / 2 +
                    z * (1.0 / 24 +
                         z * (-1.0 / 720 +
                              z * (1.0 / 40320 + z * (-1.0 / 3628800 +
                                                      z * (1.0 / 479001600 +
                                                           z * (-1.0 / 87178291200 +
                                                                z * (1.0 / 20922789888000))))))));
}

// e^r for |r| <= ln(2)/2 (and a little more): the first term left out, r^15/15!, is below 1e-18.
double ExpSeries(double r) {
    double sum = 1;  // 1 + r/1 (1 + r/2 (1 + ... (1 + r/15)))
    for (int k = 15; k >= 1; --k)
        sum = 1 + r * sum / k;
    return sum;
}

// The first 224 bits of 2/pi after the point, most significant first: the reduction below reads
// 96 of them from where its argument needs them, up to bit 198 for the largest floats.
constexpr std::uint32_t TwoOverPiBits[] = {0xa2f9836e, 0x4e441529, 0xfc2757d1, 0xf534ddc0,
                                           0xdb629599, 0x3c439041, 0xfe5163ab};

// 32 bits of 2/pi from the given bit (0 is the first after the point).
std::uint64_t TwoOverPiWord(int from) {
    const int word = from / 32;
    const int bit = from % 32;
    if (bit == 0) return TwoOverPiBits[word];
    return static_cast<std::uint32_t>(TwoOverPiBits[word] << bit |
                                      TwoOverPiBits[word + 1] >> (32 - bit));
}

// |x| = quarterTurns * pi/2 + rest, with |rest| <= pi/4, quarterTurns taken mod 4.
struct Reduced {
    unsigned quarterTurns = 0;
    double rest = 0;
};

// For a finite |x| above pi/4 (its bits given): |x| is m 2^s exactly, and m 2^s 2/pi mod 4 is
// found in integers from the 96 bits of 2/pi that start where their products stop being whole
// multiples of 4; the bits left out weigh below 2^-70 of a quarter turn.
Reduced ReduceQuarterTurns(std::uint32_t magnitude) {
    const std::uint64_t m = (magnitude & 0x7fffffu) | 0x800000u;
    const int s = static_cast<int>(magnitude >> 23) - 150;
    const int first = std::max(1, s - 1);  // the first bit of 2/pi (counting from 1) that counts
    const int point = first + 95 - s;      // where the product's binary point falls: 94 to 120
    // The product m * w (w: 96 bits) as hi * 2^64 + lo.
    const std::uint64_t low = m * TwoOverPiWord(first + 63);
    const std::uint64_t middle = m * TwoOverPiWord(first + 31) + (low >> 32);
    const std::uint64_t hi = m * TwoOverPiWord(first - 1) + (middle >> 32);
    const std::uint64_t lo = (middle << 32) | (low & 0xffffffffu);

    Reduced out;
    out.quarterTurns = static_cast<unsigned>(hi >> (point - 64)) & 3;
    // The fraction of a quarter turn, its binary point moved to the top of 128 bits.
    const int up = 128 - point;
    std::uint64_t fracHi = (hi << up) | (lo >> (64 - up));
    std::uint64_t fracLo = lo << up;
    const bool pastHalf = (fracHi >> 63) != 0;
    if (pastHalf) {  // nearer the next quarter turn: count it and go back from there
        ++out.quarterTurns;
        fracHi = ~fracHi + (fracLo == 0 ? 1 : 0);
        fracLo = ~fracLo + 1;
    }
    out.quarterTurns &= 3;
    // 106 bits of it, in two exact conversions.
    const double fraction =
        static_cast<double>(static_cast<std::int64_t>(fracHi >> 11)) * 0x1p-53 +
        static_cast<double>(static_cast<std::int64_t>(((fracHi & 0x7ff) << 42) | (fracLo >> 22))) *
            0x1p-106;
    const double rest = fraction * HalfPiHi + fraction * HalfPiLo;
    out.rest = pastHalf ? -rest : rest;
    return out;
}

Reduced Reduce(std::uint32_t magnitude, float x) {
    if (magnitude <= QuarterPiBits) return {0, std::fabs(static_cast<double>(x))};
    return ReduceQuarterTurns(magnitude);
}

// atan t for t >= 0 (infinite included): beyond 1 through pi/2 - atan(1/t); then two half-angle
// steps, tan(a/2) = tan a / (1 + sqrt(1 + tan^2 a)), bring t below tan(pi/16), where the series'
// first term left out, t^27/27, is below 1e-19.
double AtanOfPositive(double t) {
    const bool inverted = t > 1;
    if (inverted) t = 1 / t;
    t = t / (1 + std::sqrt(1 + t * t));
    t = t / (1 + std::sqrt(1 + t * t));
    const double z = t * t;
    double sum = 1.0 / 25;  // 1 - z (1/3 - z (1/5 - ... z/25))
    for (int k = 11; k >= 0; --k)
        sum = 1.0 / (2 * k + 1) - z * sum;
    const double a = 4 * (t * sum);
    return inverted ? (HalfPiHi - a) + HalfPiLo : a;
}

// A finite v > 0 as 2^exponent m, m in [sqrt(1/2), sqrt(2)], and ln m.
struct LogParts {
    int exponent = 0;
    double lnMantissa = 0;
};

LogParts LogOfPositive(double v) {
    const std::uint64_t bits = BitCast<std::uint64_t>(v);
    int exponent = static_cast<int>(bits >> 52) - 1023;
    double m = BitCast<double>((bits & 0x000fffffffffffffu) | 0x3ff0000000000000u);
    if (m > Sqrt2) {
        m *= 0.5;
        ++exponent;
    }
    const double s = (m - 1) / (m + 1);  // |s| <= 0.1716: s^24/25 is below 1e-19
    const double z = s * s;
    double sum = 1.0 / 23;  // 1 + z (1/3 + z (1/5 + ... z/23))
    for (int k = 10; k >= 0; --k)
        sum = 1.0 / (2 * k + 1) + z * sum;
    return {exponent, 2 * s * sum};
}

// 2^t for t in [-160, 128].
double Exp2OfDouble(double t) {
    const int n = Nearest(t);
    return ExpSeries((t - n) * Ln2) * PowerOfTwo(n);
}

bool IsWhole(float y) {
    return std::fabs(y) >= 0x1p23f || static_cast<float>(static_cast<std::int32_t>(y)) == y;
}

bool IsOdd(float y) {
    return std::fabs(y) < 0x1p24f && IsWhole(y) && (static_cast<std::int32_t>(y) & 1) != 0;
}

}  // namespace

float Sin(float x) {
    const std::uint32_t magnitude = Bits(x) & ~SignBit;
    if (magnitude >= InfinityBits) return NaN;
    if (magnitude == 0) return x;  // the series would lose the sign of -0
    if (magnitude <= QuarterPiBits) return static_cast<float>(SinSeries(x));
    const Reduced r = Reduce(magnitude, x);
    double v = (r.quarterTurns & 1) ? CosSeries(r.rest) : SinSeries(r.rest);
    if (r.quarterTurns >= 2) v = -v;
    return static_cast<float>(x < 0 ? -v : v);
}

float Cos(float x) {
    const std::uint32_t magnitude = Bits(x) & ~SignBit;
    if (magnitude >= InfinityBits) return NaN;
    const Reduced r = Reduce(magnitude, x);
    double v = (r.quarterTurns & 1) ? SinSeries(r.rest) : CosSeries(r.rest);
    if (r.quarterTurns == 1 || r.quarterTurns == 2) v = -v;
    return static_cast<float>(v);
}

float Tan(float x) {
    const std::uint32_t magnitude = Bits(x) & ~SignBit;
    if (magnitude >= InfinityBits) return NaN;
    if (magnitude == 0) return x;
    if (magnitude <= QuarterPiBits) {
        const double r = x;
        return static_cast<float>(SinSeries(r) / CosSeries(r));
    }
    const Reduced r = Reduce(magnitude, x);
    const double s = SinSeries(r.rest);
    const double c = CosSeries(r.rest);
    const double v = (r.quarterTurns & 1) ? -c / s : s / c;
    return static_cast<float>(x < 0 ? -v : v);
}

float Asin(float x) {
    const std::uint32_t magnitude = Bits(x) & ~SignBit;
    if (magnitude > OneBits) return NaN;  // NaN itself too
    if (x == 0) return x;                 // keeps the sign of zero
    const double a = std::fabs(static_cast<double>(x));
    const double v =
        magnitude == OneBits ? HalfPiHi : AtanOfPositive(a / std::sqrt((1 - a) * (1 + a)));
    return static_cast<float>(x < 0 ? -v : v);
}

float Acos(float x) {
    const std::uint32_t magnitude = Bits(x) & ~SignBit;
    if (magnitude > OneBits) return NaN;
    if (x == 1) return 0;
    if (x == -1) return static_cast<float>(PiHi);
    if (x == 0) return static_cast<float>(HalfPiHi);
    const double a = std::fabs(static_cast<double>(x));
    const double v = AtanOfPositive(std::sqrt((1 - a) * (1 + a)) / a);
    return static_cast<float>(x < 0 ? (PiHi - v) + PiLo : v);
}

float Atan2(float y, float x) {
    if (IsNaN(x) || IsNaN(y)) return NaN;
    const bool below = (Bits(y) & SignBit) != 0;
    const bool behind = (Bits(x) & SignBit) != 0;  // -0 included, as the C library has it
    const double ay = std::fabs(static_cast<double>(y));
    const double ax = std::fabs(static_cast<double>(x));
    const double inf = std::numeric_limits<double>::infinity();
    double a = 0;
    if (ay == 0) {
        a = behind ? PiHi : 0;
    } else if (ax == inf) {
        if (ay == inf)
            a = behind ? 3 * QuarterPi : QuarterPi;
        else
            a = behind ? PiHi : 0;
    } else if (ay == inf || ax == 0) {
        a = HalfPiHi;
    } else {
        const double base = AtanOfPositive(ay / ax);
        a = behind ? (PiHi - base) + PiLo : base;
    }
    const float v = static_cast<float>(a);
    return below ? -v : v;
}

float Exp(float x) {
    if (IsNaN(x)) return NaN;
    if (x > 89) return Infinity;  // e^88.73 is past the largest float
    if (x < -110) return 0;       // e^-103.98 is half the smallest
    const int n = Nearest(x * Log2E);
    const double r = (x - n * Ln2Hi) - n * Ln2Lo;  // the first product and difference are exact
    return static_cast<float>(ExpSeries(r) * PowerOfTwo(n));
}

float Exp2(float x) {
    if (IsNaN(x)) return NaN;
    if (x >= 128) return Infinity;
    if (x < -160) return 0;
    return static_cast<float>(Exp2OfDouble(x));
}

float Log(float x) {
    if (IsNaN(x) || x < 0) return NaN;
    if (x == 0) return -Infinity;
    if (x == Infinity) return Infinity;
    const LogParts parts = LogOfPositive(x);
    return static_cast<float>(parts.exponent * Ln2 + parts.lnMantissa);
}

float Pow(float x, float y) {
    if (y == 0 || x == 1) return 1;  // even against a NaN
    if (IsNaN(x) || IsNaN(y)) return NaN;
    const float ax = std::fabs(x);
    const bool negative = (Bits(x) & SignBit) != 0 && IsOdd(y);
    const float inf = Infinity;
    if (std::fabs(y) == inf) {
        if (ax == 1) return 1;
        return (ax > 1) == (y > 0) ? inf : 0;
    }
    if (ax == 0 || ax == inf) {
        const bool large = (ax == 0) == (y < 0);
        const float v = large ? inf : 0;
        return negative ? -v : v;
    }
    if (x < 0 && !IsWhole(y)) return NaN;
    const LogParts parts = LogOfPositive(ax);
    const double t = static_cast<double>(y) * (parts.exponent + parts.lnMantissa * Log2E);
    float v = 0;
    if (t >= 128)
        v = inf;
    else if (t >= -160)
        v = static_cast<float>(Exp2OfDouble(t));
    return negative ? -v : v;
}

}  // namespace engine::exact

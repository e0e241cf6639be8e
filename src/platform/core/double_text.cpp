#include "platform/core/double_text.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "platform/core/bit_cast.h"

namespace engine {

namespace {

// A number f * 2^e, with a 64-bit f.
struct Binary {
    std::uint64_t f = 0;
    int e = 0;
};

Binary Minus(Binary x, Binary y) {
    return {x.f - y.f, x.e};
}

// The product's upper 64 bits, rounded half up.
Binary Times(Binary x, Binary y) {
    const std::uint64_t a = x.f >> 32, b = x.f & 0xFFFFFFFFu;
    const std::uint64_t c = y.f >> 32, d = y.f & 0xFFFFFFFFu;
    const std::uint64_t bd = b * d, ad = a * d, bc = b * c, ac = a * c;
    std::uint64_t middle = (bd >> 32) + (ad & 0xFFFFFFFFu) + (bc & 0xFFFFFFFFu);
    middle += std::uint64_t{1} << 31;
    return {ac + (ad >> 32) + (bc >> 32) + (middle >> 32), x.e + y.e + 64};
}

Binary Normalized(Binary x) {
    const int shift = std::countl_zero(x.f);
    return {x.f << shift, x.e - shift};
}

Binary NormalizedTo(Binary x, int e) {
    return {x.f << (x.e - e), e};
}

struct CachedPower {
    std::uint64_t f;
    int e;
    int k;  // the power of ten: f * 2^e is 10^k, rounded to 64 bits
};

// 10^k for k = -300, -292, ... 324: made with exact integer arithmetic, rounded to nearest.
constexpr CachedPower CachedPowers[] = {
    {0xAB70FE17C79AC6CA, -1060, -300}, {0xFF77B1FCBEBCDC4F, -1034, -292},
    {0xBE5691EF416BD60C, -1007, -284}, {0x8DD01FAD907FFC3C, -980, -276},
    {0xD3515C2831559A83, -954, -268},  {0x9D71AC8FADA6C9B5, -927, -260},
    {0xEA9C227723EE8BCB, -901, -252},  {0xAECC49914078536D, -874, -244},
    {0x823C12795DB6CE57, -847, -236},  {0xC21094364DFB5637, -821, -228},
    {0x9096EA6F3848984F, -794, -220},  {0xD77485CB25823AC7, -768, -212},
    {0xA086CFCD97BF97F4, -741, -204},  {0xEF340A98172AACE5, -715, -196},
    {0xB23867FB2A35B28E, -688, -188},  {0x84C8D4DFD2C63F3B, -661, -180},
    {0xC5DD44271AD3CDBA, -635, -172},  {0x936B9FCEBB25C996, -608, -164},
    {0xDBAC6C247D62A584, -582, -156},  {0xA3AB66580D5FDAF6, -555, -148},
    {0xF3E2F893DEC3F126, -529, -140},  {0xB5B5ADA8AAFF80B8, -502, -132},
    {0x87625F056C7C4A8B, -475, -124},  {0xC9BCFF6034C13053, -449, -116},
    {0x964E858C91BA2655, -422, -108},  {0xDFF9772470297EBD, -396, -100},
    {0xA6DFBD9FB8E5B88F, -369, -92},   {0xF8A95FCF88747D94, -343, -84},
    {0xB94470938FA89BCF, -316, -76},   {0x8A08F0F8BF0F156B, -289, -68},
    {0xCDB02555653131B6, -263, -60},   {0x993FE2C6D07B7FAC, -236, -52},
    {0xE45C10C42A2B3B06, -210, -44},   {0xAA242499697392D3, -183, -36},
    {0xFD87B5F28300CA0E, -157, -28},   {0xBCE5086492111AEB, -130, -20},
    {0x8CBCCC096F5088CC, -103, -12},   {0xD1B71758E219652C, -77, -4},
    {0x9C40000000000000, -50, 4},      {0xE8D4A51000000000, -24, 12},
    {0xAD78EBC5AC620000, 3, 20},       {0x813F3978F8940984, 30, 28},
    {0xC097CE7BC90715B3, 56, 36},      {0x8F7E32CE7BEA5C70, 83, 44},
    {0xD5D238A4ABE98068, 109, 52},     {0x9F4F2726179A2245, 136, 60},
    {0xED63A231D4C4FB27, 162, 68},     {0xB0DE65388CC8ADA8, 189, 76},
    {0x83C7088E1AAB65DB, 216, 84},     {0xC45D1DF942711D9A, 242, 92},
    {0x924D692CA61BE758, 269, 100},    {0xDA01EE641A708DEA, 295, 108},
    {0xA26DA3999AEF774A, 322, 116},    {0xF209787BB47D6B85, 348, 124},
    {0xB454E4A179DD1877, 375, 132},    {0x865B86925B9BC5C2, 402, 140},
    {0xC83553C5C8965D3D, 428, 148},    {0x952AB45CFA97A0B3, 455, 156},
    {0xDE469FBD99A05FE3, 481, 164},    {0xA59BC234DB398C25, 508, 172},
    {0xF6C69A72A3989F5C, 534, 180},    {0xB7DCBF5354E9BECE, 561, 188},
    {0x88FCF317F22241E2, 588, 196},    {0xCC20CE9BD35C78A5, 614, 204},
    {0x98165AF37B2153DF, 641, 212},    {0xE2A0B5DC971F303A, 667, 220},
    {0xA8D9D1535CE3B396, 694, 228},    {0xFB9B7CD9A4A7443C, 720, 236},
    {0xBB764C4CA7A44410, 747, 244},    {0x8BAB8EEFB6409C1A, 774, 252},
    {0xD01FEF10A657842C, 800, 260},    {0x9B10A4E5E9913129, 827, 268},
    {0xE7109BFBA19C0C9D, 853, 276},    {0xAC2820D9623BF429, 880, 284},
    {0x80444B5E7AA7CF85, 907, 292},    {0xBF21E44003ACDD2D, 933, 300},
    {0x8E679C2F5E44FF8F, 960, 308},    {0xD433179D9C8CB841, 986, 316},
    {0x9E19DB92B4E31BA9, 1013, 324},
};

// A power of ten that brings the scaled number's exponent into [-60, -32], where its integral
// part fits 32 bits and its digits come out of 64-bit arithmetic.
CachedPower CachedPowerFor(int e) {
    constexpr int Alpha = -60;
    const int f = Alpha - e - 1;
    const int k = (f * 78913) / (1 << 18) + (f > 0);  // ceil(f * log10(2))
    const int index = (300 + k + 7) / 8;
    return CachedPowers[index];
}

// The number of decimal digits of n (n > 0), and the largest power of ten not above it.
int DigitCount(std::uint32_t n, std::uint32_t& power) {
    int digits = 1;
    power = 1;
    while (n / power >= 10) {
        power *= 10;
        ++digits;
    }
    return digits;
}

// Moves the last digit down while that brings the number nearer to w within the interval.
void Round(char* buffer, int length, std::uint64_t distance, std::uint64_t delta,
           std::uint64_t rest, std::uint64_t tenK) {
    while (rest < distance && delta - rest >= tenK &&
           (rest + tenK < distance || distance - rest > rest + tenK - distance)) {
        --buffer[length - 1];
        rest += tenK;
    }
}

// Digits of w whose value lies inside (low, high), and their decimal exponent.
void Digits(char* buffer, int& length, int& exponent, Binary low, Binary w, Binary high) {
    std::uint64_t delta = Minus(high, low).f;
    std::uint64_t distance = Minus(high, w).f;
    const Binary one{std::uint64_t{1} << -high.e, high.e};
    auto integral = static_cast<std::uint32_t>(high.f >> -one.e);
    std::uint64_t fraction = high.f & (one.f - 1);
    std::uint32_t power = 1;
    int n = DigitCount(integral, power);
    while (n > 0) {
        const std::uint32_t digit = integral / power;
        integral %= power;
        buffer[length++] = static_cast<char>('0' + digit);
        --n;
        const std::uint64_t rest = (std::uint64_t{integral} << -one.e) + fraction;
        if (rest <= delta) {
            exponent += n;
            Round(buffer, length, distance, delta, rest, std::uint64_t{power} << -one.e);
            return;
        }
        power /= 10;
    }
    int m = 0;
    for (;;) {
        fraction *= 10;
        buffer[length++] = static_cast<char>('0' + (fraction >> -one.e));
        fraction &= one.f - 1;
        ++m;
        delta *= 10;
        distance *= 10;
        if (fraction <= delta) break;
    }
    exponent -= m;
    Round(buffer, length, distance, delta, fraction, one.f);
}

// The shortest digits (mostly; always enough) of a positive finite value: the value is
// buffer * 10^exponent.
void Grisu2(char* buffer, int& length, int& exponent, double value) {
    const auto bits = BitCast<std::uint64_t>(value);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    const int biased = static_cast<int>(bits >> 52);
    const Binary v = biased == 0 ? Binary{fraction, 1 - 1075}
                                 : Binary{fraction + (std::uint64_t{1} << 52), biased - 1075};
    // The halfway points to the neighbours; the lower one is nearer at a power of two.
    const bool lowerCloser = fraction == 0 && biased > 1;
    const Binary high = Normalized({2 * v.f + 1, v.e - 1});
    const Binary low = NormalizedTo(
        lowerCloser ? Binary{4 * v.f - 1, v.e - 2} : Binary{2 * v.f - 1, v.e - 1}, high.e);
    const CachedPower cached = CachedPowerFor(high.e);
    const Binary power{cached.f, cached.e};
    const Binary w = Times(Normalized(v), power);
    Binary wLow = Times(low, power), wHigh = Times(high, power);
    // Inside the true interval whatever the products' rounding did.
    ++wLow.f;
    --wHigh.f;
    length = 0;
    exponent = -cached.k;
    Digits(buffer, length, exponent, wLow, w, wHigh);
}

void AppendExponent(std::string& out, int e) {
    out += e < 0 ? '-' : '+';
    if (e < 0) e = -e;
    if (e < 10) out += '0';
    if (e >= 100) out += static_cast<char>('0' + e / 100);
    if (e >= 10) out += static_cast<char>('0' + e / 10 % 10);
    out += static_cast<char>('0' + e % 10);
}

}  // namespace

void AppendDouble(std::string& out, double value) {
    if (std::signbit(value)) {
        out += '-';
        value = -value;
    }
    if (value == 0) {
        out += "0.0";
        return;
    }
    char digits[32];
    int k = 0, exponent = 0;
    Grisu2(digits, k, exponent, value);
    const std::string_view d(digits, static_cast<std::size_t>(k));
    // The value is d * 10^(n - k): plain digits from 1e-4 up to 1e15, else with an exponent.
    const int n = k + exponent;
    constexpr int MinExponent = -4, MaxExponent = 15;
    if (k <= n && n <= MaxExponent) {
        out += d;
        out.append(static_cast<std::size_t>(n - k), '0');
        out += ".0";
    } else if (0 < n && n <= MaxExponent) {
        out += d.substr(0, static_cast<std::size_t>(n));
        out += '.';
        out += d.substr(static_cast<std::size_t>(n));
    } else if (MinExponent < n && n <= 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-n), '0');
        out += d;
    } else {
        out += d[0];
        if (k > 1) {
            out += '.';
            out += d.substr(1);
        }
        out += 'e';
        AppendExponent(out, n - 1);
    }
}

}  // namespace engine

#include "platform/core/exact_math.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace {

namespace exact = engine::exact;

// Distance in floats between two results (a zero and a zero of the other sign are 0 apart;
// the edge test holds signs apart); two NaNs are equal, a NaN and a number infinitely apart.
std::int64_t Ulps(float a, float b) {
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b) ? 0 : std::numeric_limits<std::int64_t>::max();
    const auto line = [](float f) {
        const std::int32_t bits = std::bit_cast<std::int32_t>(f);
        return bits < 0 ? -static_cast<std::int64_t>(bits & 0x7fffffff) : std::int64_t{bits};
    };
    const std::int64_t d = line(a) - line(b);
    return d < 0 ? -d : d;
}

// The C library in double, rounded once to float: within half an ulp of the exact value, so a
// result within one ulp of it is within 1.5 of the exact value at worst. Ours are the same float
// but for the rarest of cases (the double result's rounding to float falls the other way), so
// the tests allow one ulp anywhere and a differing float in one case of a thousand, which an
// argument reduction or a series that gives away a few bits fails.
struct OneArgument {
    const char* name;
    float (*ours)(float);
    double (*library)(double);
    int parity;  // +1 even, -1 odd, 0 neither: held bit for bit
};

const OneArgument OneArgumentFunctions[] = {
    {"sin", exact::Sin, [](double x) { return std::sin(x); }, -1},
    {"cos", exact::Cos, [](double x) { return std::cos(x); }, +1},
    {"tan", exact::Tan, [](double x) { return std::tan(x); }, -1},
    {"asin", exact::Asin, [](double x) { return std::asin(x); }, -1},
    {"acos", exact::Acos, [](double x) { return std::acos(x); }, 0},
    {"exp", exact::Exp, [](double x) { return std::exp(x); }, 0},
    {"exp2", exact::Exp2, [](double x) { return std::exp2(x); }, 0},
    {"log", exact::Log, [](double x) { return std::log(x); }, 0},
};

// Every 65521st bit pattern (every sign and exponent, denormals and NaNs among them), a fine
// grid over [-10, 10], and the floats nearest a whole number of quarter turns, where the
// argument's reduction loses the most bits (the nearest in binades from 1 to 2^127, where sine
// or cosine is smallest; the closest of all floats, 0x6f79be45, has a sine of 1.6e-9).
std::vector<float> WideInputs() {
    std::vector<float> in;
    for (std::uint64_t bits = 0; bits <= 0xffffffffu; bits += 65521)
        in.push_back(std::bit_cast<float>(static_cast<std::uint32_t>(bits)));
    for (int i = -2560; i <= 2560; ++i)
        in.push_back(static_cast<float>(i) / 256);
    for (std::uint32_t bits :
         {0x3fc90fdbu, 0x40490fdbu, 0x4096cbe4u, 0x437ce5f1u, 0x474d246fu, 0x4c2332e9u, 0x50a3e87fu,
          0x53b146a6u, 0x65898498u, 0x6a1976f1u, 0x6f79be45u, 0x77584625u, 0x7f3dcda0u}) {
        in.push_back(std::bit_cast<float>(bits));
        in.push_back(-std::bit_cast<float>(bits));
    }
    return in;
}

TEST(ExactMath, OneArgumentFunctionsStayWithinAnUlpOfTheCLibraryEverywhere) {
    const std::vector<float> in = WideInputs();
    for (const OneArgument& f : OneArgumentFunctions) {
        SCOPED_TRACE(f.name);
        std::int64_t worst = 0;
        float worstAt = 0;
        std::size_t differing = 0;
        for (float x : in) {
            const float ours = f.ours(x);
            const std::int64_t off = Ulps(ours, static_cast<float>(f.library(x)));
            if (off > 0) ++differing;
            if (off > worst) {
                worst = off;
                worstAt = x;
            }
            if (f.parity != 0 && !std::isnan(ours)) {
                const float mirrored = f.ours(-x);
                EXPECT_EQ(std::bit_cast<std::uint32_t>(mirrored),
                          std::bit_cast<std::uint32_t>(f.parity > 0 ? ours : -ours))
                    << std::hexfloat << x;
            }
        }
        EXPECT_LE(worst, 1) << "at " << std::hexfloat << worstAt;
        EXPECT_LE(differing, in.size() / 1000);
    }
}

struct TwoArguments {
    const char* name;
    float (*ours)(float, float);
    double (*library)(double, double);
};

const TwoArguments TwoArgumentFunctions[] = {
    {"atan2", exact::Atan2, [](double y, double x) { return std::atan2(y, x); }},
    {"pow", exact::Pow, [](double x, double y) { return std::pow(x, y); }},
};

// Pairs as the ride makes them (moderate bases and exponents, either sign) and as anything can:
// random bit patterns on both sides.
TEST(ExactMath, TwoArgumentFunctionsStayWithinAnUlpOfTheCLibrary) {
    std::mt19937 random(17);
    std::uniform_real_distribution<float> moderate(-8.0f, 8.0f);
    std::vector<std::pair<float, float>> pairs;
    for (int i = 0; i < 40000; ++i)
        pairs.emplace_back(moderate(random), moderate(random));
    for (int i = 0; i < 40000; ++i)
        pairs.emplace_back(std::bit_cast<float>(static_cast<std::uint32_t>(random())),
                           std::bit_cast<float>(static_cast<std::uint32_t>(random())));
    for (int i = 0; i < 40000; ++i)  // powers of bases near 1, whose logarithm is small
        pairs.emplace_back(1 + moderate(random) / 1024, moderate(random) * 16);
    for (const TwoArguments& f : TwoArgumentFunctions) {
        SCOPED_TRACE(f.name);
        std::int64_t worst = 0;
        std::pair<float, float> worstAt;
        std::size_t differing = 0;
        for (const auto& [a, b] : pairs) {
            const std::int64_t off = Ulps(f.ours(a, b), static_cast<float>(f.library(a, b)));
            if (off > 0) ++differing;
            if (off > worst) {
                worst = off;
                worstAt = {a, b};
            }
        }
        EXPECT_LE(worst, 1) << "at " << std::hexfloat << worstAt.first << ", " << worstAt.second;
        EXPECT_LE(differing, pairs.size() / 1000);
    }
}

// Zeros and their signs, the smallest and largest floats, infinities and NaN, as arguments of
// every function and every pair of them: the results are the C library's kind of value (NaN,
// infinite, zero, with its sign) and within an ulp of its value.
TEST(ExactMath, EdgesGiveTheCLibrarysSpecialValues) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    constexpr float tiny = std::numeric_limits<float>::denorm_min();
    constexpr float least = std::numeric_limits<float>::min();
    constexpr float most = std::numeric_limits<float>::max();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<float> edges = {0.0f, tiny, least, 0.5f,  1.0f, 1.5f,
                                2.0f, 3.0f, 64.0f, 1e10f, most, inf};
    for (std::size_t i = 0, n = edges.size(); i < n; ++i)
        edges.push_back(-edges[i]);
    edges.push_back(nan);
    const auto same = [](float ours, double library, auto where) {
        const float lib = static_cast<float>(library);
        EXPECT_EQ(std::isnan(ours), std::isnan(lib)) << where();
        if (std::isnan(ours) || std::isnan(lib)) return;
        EXPECT_EQ(std::signbit(ours), std::signbit(lib)) << where();
        EXPECT_EQ(std::isinf(ours), std::isinf(lib)) << where();
        EXPECT_EQ(ours == 0, lib == 0) << where();
        EXPECT_LE(Ulps(ours, lib), 1) << where();
    };
    for (const OneArgument& f : OneArgumentFunctions)
        for (float x : edges)
            same(f.ours(x), f.library(x),
                 [&] { return std::string(f.name) + "(" + std::to_string(x) + ")"; });
    for (const TwoArguments& f : TwoArgumentFunctions)
        for (float a : edges)
            for (float b : edges)
                same(f.ours(a, b), f.library(a, b), [&] {
                    return std::string(f.name) + "(" + std::to_string(a) + ", " +
                           std::to_string(b) + ")";
                });
}

}  // namespace

// Numbers in text as printf printed them and strtod read them: the same bytes for %.Nf and %g
// over every kind of double, the same nearest double for a decimal, and no more text taken
// than a decimal number.
#include "platform/core/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// The hand-picked values sit where printing is delicate: 0.5, 1.5 and 2.5 are exact ties at zero
// places, 0.125 and 0.375 at two; 999999 and 1e6, like 1e-4 and 1e-5, lie on either side of where
// %g changes to an exponent. The seed is fixed, so each run gets the same list.
std::vector<double> ManyDoubles() {
    std::mt19937_64 rng(31);
    std::vector<double> v = {0.0,
                             -0.0,
                             0.5,
                             1.5,
                             2.5,
                             0.125,
                             0.375,
                             -0.001,
                             0.0005,
                             0.005,
                             999.9995,
                             1e-5,
                             1e-4,
                             1e5,
                             999999,
                             1e6,
                             123456,
                             1234567,
                             0.0001234,
                             9.9999995,
                             1e300,
                             1e-300,
                             std::numeric_limits<double>::denorm_min(),
                             std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()};
    // Random bits read as a double spread over all exponents, so huge, tiny and NaN values turn up
    // far more often than in a uniform range.
    for (int i = 0; i < 3000; ++i)
        v.push_back(std::bit_cast<double>(rng()));
    // Values of an ordinary size, which the random bit patterns above seldom give.
    std::uniform_real_distribution<double> game(-5000, 5000);
    for (int i = 0; i < 5000; ++i) {
        // Each round adds a plain value, one that has been through float (between about -5 and 5),
        // and one such as 1.234 + 0.0005, at or right beside the border between 1.234 and 1.235.
        v.push_back(game(rng));
        v.push_back(static_cast<double>(static_cast<float>(game(rng) / 1000)));  // volumes
        v.push_back(std::round(game(rng) * 1000) / 1000 + 0.0005);  // ties of the third place
    }
    return v;
}

// Results are compared as text, not as numbers, so the sign of -0.0 counts and NaN can be compared
// at all.
TEST(NumberText, FixedAndGeneralAsPrintfPrintsThem) {
    int differ = 0;
    for (const double d : ManyDoubles()) {
        for (const int places : {0, 2, 3, 6}) {
            // The largest double has 309 digits before the point; with sign, point, six places and
            // the closing zero that is 318 bytes, so nothing is cut off.
            char theirs[512];
            std::snprintf(theirs, sizeof theirs, "%.*f", places, d);
            std::string ours;
            engine::AppendFixed(ours, d, places);
            // The count goes up only on a mismatch, and only the first nine are printed; the rest
            // still fail the final check.
            if (ours != theirs && ++differ < 10) ADD_FAILURE() << theirs << " printed " << ours;
        }
        // Six significant digits and an exponent stay short, as in -1.79769e+308, so a small
        // buffer will do.
        char theirs[64];
        std::snprintf(theirs, sizeof theirs, "%g", d);
        std::string ours;
        engine::AppendGeneral(ours, d);
        if (ours != theirs && ++differ < 10) ADD_FAILURE() << theirs << " printed " << ours;
    }
    EXPECT_EQ(differ, 0);
}

// The whole text must be a decimal. strtod alone would skip the leading space in " 1", stop early
// in "1x" and accept "0x10", "inf" and "nan", so the table says what is refused.
TEST(NumberText, ReadsWholeDecimalsOnly) {
    struct Case {
        const char* text;
        bool read;
    };
    const Case cases[] = {{"0.5", true},  {"-2", true},    {"+3.25", true},  {"5.", true},
                          {".5", true},   {"1e3", true},   {"1.5E-2", true}, {"", false},
                          {".", false},   {"-", false},    {"1e", false},    {"1x", false},
                          {" 1", false},  {"1 ", false},   {"0x10", false},  {"inf", false},
                          {"nan", false}, {"1..2", false}, {"e5", false}};
    for (const Case& c : cases) {
        double ours = 0;
        EXPECT_EQ(engine::ReadDecimal(c.text, ours), c.read) << c.text;
        // strtod serves as the reference only for accepted texts, and the match must be exact, not
        // merely close.
        if (c.read) {
            EXPECT_EQ(ours, std::strtod(c.text, nullptr)) << c.text;
        }
    }
    // A decimal too large for a double still counts as read, and comes out as infinity.
    double out = 0;
    ASSERT_TRUE(engine::ReadDecimal("1e999", out));
    EXPECT_TRUE(std::isinf(out));
}

// Unlike ReadDecimal, the prefix reader accepts text after the number and reports how many
// characters it used.
TEST(NumberText, AFloatAtTheStartAsStrtofReadsIt) {
    struct Case {
        const char* text;
        std::size_t length;  // 0: none
    };
    // In "1e+" the exponent has no digits, so only the "1" is taken; "99999999999" has no exact
    // float and must round as strtof rounds it.
    const Case cases[] = {{"12.5 7", 4}, {"-3e2x", 4}, {"1e+", 1}, {"0.1f", 3},
                          {"abc", 0},    {"", 0},      {"-", 0},   {"99999999999", 11}};
    for (const Case& c : cases) {
        float ours = 0;
        std::size_t length = 0;
        EXPECT_EQ(engine::ReadFloatPrefix(c.text, ours, length), c.length > 0) << c.text;
        if (c.length == 0) continue;
        char* end = nullptr;
        const float theirs = std::strtof(c.text, &end);
        EXPECT_EQ(length, c.length) << c.text;
        // Checking against strtof's own end pointer also keeps the lengths in the table honest.
        EXPECT_EQ(length, static_cast<std::size_t>(end - c.text)) << c.text;
        EXPECT_EQ(ours, theirs) << c.text;
    }
}

}  // namespace

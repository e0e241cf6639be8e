// The reader takes damaged and hostile text without a crash and refuses what is not strict
// JSON with a reason; what it takes reads as nlohmann-json read it before (the same kinds of
// number, the same values) and numbers come to the nearest double, as strtod rounds them.
#include "platform/core/json_read.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/exact_decimal.h"
#include "platform/core/json_write.h"

namespace {

using engine::json::Parse;
using engine::json::Value;

// Each text goes through Parse and then Write, so the expected string shows what the value kept:
// spaces are gone, keys come out in order and escapes become plain UTF-8 where they can.
TEST(JsonRead, TakesStrictJsonAsItWasWritten) {
    struct Case {
        const char* text;
        const char* written;  // what the writer makes of the value read
    };
    // Kind decides how a number is written: 1e2 is a double and comes out as 100.0, and -0 is an
    // integer and loses its sign, while -0.0 keeps it. A number too small for a double, such as
    // 1e-400, is taken as zero, unlike one too large, which is refused.
    const Case cases[] = {
        {"null", "null"},
        {" \t\r\n true ", "true"},
        {"\xEF\xBB\xBF{}", "{}"},  // a byte-order mark
        {"[1,-2,3.5,1e2,-0,0.0,-0.0]", "[1,-2,3.5,100.0,0,0.0,-0.0]"},
        {R"({"b":1,"a":[{},[]],"a":2})", R"({"a":2,"b":1})"},  // the last of a key stands
        {R"("\u00e9\u20ac\ud83d\ude97\n\/\"\\")",
         "\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x9A\x97\\n/\\\"\\\\\""},
        {R"("\u0000")", R"("\u0000")"},
        {"18446744073709551615", "18446744073709551615"},
        {"18446744073709551616", "1.8446744073709552e+19"},  // past 64 bits: a double
        {"-9223372036854775809", "-9.223372036854776e+18"},
        {"1e-400", "0.0"},
        {"0.1e1", "1.0"},
    };
    for (const Case& c : cases) {
        const auto parsed = Parse(c.text);
        ASSERT_TRUE(parsed.ok) << c.text << ": " << parsed.error;
        EXPECT_EQ(engine::json::Write(parsed.value), c.written) << c.text;
    }
}

// A point or an exponent makes a Double even for a whole value, a minus sign makes an Int even for
// zero, and digits past 64 bits fall back to Double.
TEST(JsonRead, NumbersKeepTheirKind) {
    struct Case {
        const char* text;
        Value::Kind kind;
    };
    const Case cases[] = {
        {"0", Value::Kind::Unsigned},  {"7", Value::Kind::Unsigned},
        {"-7", Value::Kind::Int},      {"-0", Value::Kind::Int},
        {"7.0", Value::Kind::Double},  {"7e0", Value::Kind::Double},
        {"1e30", Value::Kind::Double}, {"99999999999999999999", Value::Kind::Double}};
    for (const Case& c : cases) {
        const auto parsed = Parse(c.text);
        ASSERT_TRUE(parsed.ok) << c.text;
        EXPECT_EQ(parsed.value.kind(), c.kind) << c.text;
        const nlohmann::json theirs = nlohmann::json::parse(c.text);
        // nlohmann-json counts unsigned numbers as integers too, so IsInteger has to be true for
        // both the Int and the Unsigned kind.
        EXPECT_EQ(parsed.value.IsInteger(), theirs.is_number_integer()) << c.text;
        EXPECT_EQ(parsed.value.IsUnsigned(), theirs.is_number_unsigned()) << c.text;
    }
}

TEST(JsonRead, RefusesWhatIsNotStrictJsonAndSaysWhere) {
    struct Case {
        // A std::string and not a C string, because the last case holds a zero byte in its middle
        // that must reach the parser.
        std::string text;
        const char* reason;
    };
    // The last UTF-8 cases are well formed in their bit pattern but still forbidden: ED A0 80
    // encodes a surrogate, F4 90 80 80 lies past U+10FFFF, and C0 AF is an overlong slash.
    const Case cases[] = {
        {"", "ends where a value should be"},
        {"[1,]", "not a JSON value"},
        {"{\"a\":1,}", "expected a key"},
        {"{\"a\" 1}", "expected ':'"},
        {"[1 2]", "expected ',' or ']'"},
        {"{\"a\":1 \"b\":2}", "expected ',' or '}'"},
        {"01", "leading zero"},
        {"-", "minus sign without digits"},
        {"1.", "point without digits"},
        {"1e", "exponent without digits"},
        {".5", "not a JSON value"},
        {"+1", "not a JSON value"},
        {"1e400", "past a double's range"},
        {"-1e400", "past a double's range"},
        {"nul", "not a JSON value"},
        {"NaN", "not a JSON value"},
        {"// comment\n1", "not a JSON value"},
        {"1 2", "text after the value"},
        {"\"abc", "without its closing quote"},
        {"\"a\tb\"", "control character"},
        {"\"\\x\"", "unknown escape"},
        {"\"\\u12\"", "four hex digits"},
        {"\"\\ud800\"", "lone high surrogate"},
        {"\"\\ud800\\u0041\"", "lone high surrogate"},
        {"\"\\udc00\"", "lone low surrogate"},
        {"\"\xC3(\"", "not UTF-8"},
        {"\"\xED\xA0\x80\"", "not UTF-8"},
        {"\"\xF4\x90\x80\x80\"", "not UTF-8"},
        {"\"\xC0\xAF\"", "not UTF-8"},
        {std::string("[\0]", 3), "not a JSON value"},
    };
    for (const Case& c : cases) {
        const auto parsed = Parse(c.text);
        EXPECT_FALSE(parsed.ok) << testing::PrintToString(c.text);
        // The reason is looked for anywhere in the message, since the byte position comes before
        // it. A refusal also has to leave a null value, not a half-read one.
        EXPECT_NE(parsed.error.find(c.reason), std::string::npos)
            << testing::PrintToString(c.text) << ": " << parsed.error;
        EXPECT_EQ(parsed.error.rfind("at byte ", 0), 0u) << parsed.error;
        EXPECT_TRUE(parsed.value.IsNull());
        // The false turns exceptions off, so a refusal by nlohmann-json comes back as a discarded
        // value.
        EXPECT_TRUE(nlohmann::json::parse(c.text, nullptr, false).is_discarded())
            << "nlohmann takes " << testing::PrintToString(c.text);
    }
    // Positions count from zero: '[' is 0, '1' is 1, ',' is 2, and the ']' found where a value
    // should be is 3.
    EXPECT_EQ(Parse("[1,]").error, "at byte 3: not a JSON value");
}

TEST(JsonRead, DepthAndSizeAreBounded) {
    const auto nested = [](int depth) {
        return std::string(static_cast<std::size_t>(depth), '[') +
               std::string(static_cast<std::size_t>(depth), ']');
    };
    // The default limit is inclusive: 64 levels pass and 65 do not.
    EXPECT_TRUE(Parse(nested(64)).ok);
    EXPECT_NE(Parse(nested(65)).error.find("nested too deep"), std::string::npos);
    // Far deeper than any stack would take, refused at the limit without a crash.
    EXPECT_FALSE(Parse(nested(1000000)).ok);
    EXPECT_FALSE(Parse(std::string(1000000, '{')).ok);
    EXPECT_TRUE(Parse(nested(3), {.maxDepth = 3}).ok);
    // Objects count towards the depth as arrays do, and the empty innermost one counts too: this
    // text is four levels deep against a limit of three.
    EXPECT_FALSE(Parse(R"({"a":{"b":{"c":{}}}})", {.maxDepth = 3}).ok);

    // The quotes count towards the size, so this is 102 bytes: a limit of 102 takes it and 101
    // refuses it.
    const std::string big = "\"" + std::string(100, 'x') + "\"";
    EXPECT_TRUE(Parse(big, {.maxBytes = big.size()}).ok);
    const auto refused = Parse(big, {.maxBytes = big.size() - 1});
    EXPECT_FALSE(refused.ok);
    EXPECT_NE(refused.error.find("more than the"), std::string::npos) << refused.error;
}

// Decimal text of every length and exponent, to the double strtod makes of it.
TEST(JsonRead, NumbersComeToTheNearestDouble) {
    // The fixed seed gives the same texts on each run, so a failure can be repeated.
    std::mt19937_64 rng(12);
    int differ = 0;
    for (int i = 0; i < 40000; ++i) {
        std::string text = rng() % 2 ? "-" : "";
        // Mostly 1 to 19 digits, but every tenth text may have up to 40, more than a 64-bit
        // integer can hold.
        const int digits = 1 + static_cast<int>(rng() % (i % 10 == 0 ? 40 : 19));
        // The first digit is never zero, since a leading zero before another digit would be
        // refused.
        text += static_cast<char>('1' + rng() % 9);
        for (int k = 1; k < digits; ++k) {
            if (k == 1 && rng() % 2) text += '.';
            text += static_cast<char>('0' + rng() % 10);
        }
        if (text.find('.') == std::string::npos) text += ".0";
        // Exponents run from -340 to 319, past both ends of a double's range, so underflow and
        // overflow are met as well.
        text += "e" + std::to_string(static_cast<int>(rng() % 660) - 340);
        const double theirs = std::strtod(text.c_str(), nullptr);
        const auto parsed = Parse(text);
        // strtod answers overflow with infinity, which JSON cannot hold, so here the parser must
        // refuse the text instead of agreeing.
        if (!std::isfinite(theirs)) {
            EXPECT_FALSE(parsed.ok) << text;
            continue;
        }
        ASSERT_TRUE(parsed.ok) << text << ": " << parsed.error;
        // Bits are compared because == would take -0.0 for 0.0. The counter goes up on each
        // difference, but only the first nine are printed; the check after the loop catches the
        // rest.
        if (std::bit_cast<std::uint64_t>(parsed.value.AsDouble()) !=
                std::bit_cast<std::uint64_t>(theirs) &&
            ++differ < 10)
            ADD_FAILURE() << text;
    }
    EXPECT_EQ(differ, 0);
    // Halfway cases, where only exact arithmetic rounds right: 2^53 + 1 and its like, and a
    // tail past the 800 digits kept that tips the balance.
    for (const char* text : {"9007199254740993.0", "9007199254740993.00000000000000000000000001",
                             "2.4703282292062327e-324", "2.4703282292062328e-324",
                             "1.7976931348623158e308", "4.9406564584124654e-324",
                             "2.225073858507201136057409796709131975934819546351645648e-308"}) {
        const auto parsed = Parse(text);
        ASSERT_TRUE(parsed.ok) << text;
        EXPECT_EQ(parsed.value.AsDouble(), std::strtod(text, nullptr)) << text;
    }
    std::string longHalf = "9007199254740993." + std::string(900, '0');
    // 2^53 + 1 lies exactly between two doubles, ...992 and ...994, and the tie goes to the one
    // with the even mantissa, ...992.
    EXPECT_EQ(Parse(longHalf).value.AsDouble(), 9007199254740992.0);
    // The 1 is the 917th significant digit, beyond those kept, yet it puts the number above the
    // halfway point. Dropping it without a trace would give ...992 again.
    EXPECT_EQ(Parse(longHalf + "1").value.AsDouble(), 9007199254740994.0);
}

TEST(JsonRead, EveryDoubleWrittenReadsBackBitForBit) {
    std::mt19937_64 rng(3);
    for (int i = 0; i < 40000; ++i) {
        // Any 64 bits make a double, so this reaches subnormals and extreme exponents that evenly
        // spread values would hardly touch. Infinities and NaN are skipped, as JSON has no number
        // for them.
        const double d = std::bit_cast<double>(rng());
        if (!std::isfinite(d)) continue;
        const auto parsed = Parse(engine::json::Write(d));
        ASSERT_TRUE(parsed.ok);
        ASSERT_EQ(std::bit_cast<std::uint64_t>(parsed.value.AsDouble()),
                  std::bit_cast<std::uint64_t>(d))
            << engine::json::Write(d);
    }
}

// Valid documents cut, with bytes flipped, dropped or doubled, and random bytes: every one is
// taken or refused as nlohmann-json takes or refuses it, and what is taken is the same value.
TEST(JsonRead, HostileTextIsTakenOrRefusedAsNlohmannDoes) {
    const std::string seeds[] = {
        R"({"format":1,"values":{"a":{"int":-3},"b":{"float":0.10000000149011612},"c":{"string":"K\u00e4fer \"x\""}}})",
        R"({"rows":[{"id":"p1","name":"Ann","order":0,"picture":true,"score":12}],"version":1})",
        R"([null,true,false,[],{},"\ud83d\ude97",1e5,-0.5e-3,18446744073709551615])",
        "{\"k\xC3\xA4y\":[[[[1]]]],\"e\":\"\\/\\b\\f\\n\\r\\t\"}",
    };
    std::mt19937 rng(99);
    // Mostly JSON's own punctuation, digits and escape letters, with pieces of UTF-8 sequences, so
    // that many edits land close to valid text. The uses below subtract one to leave out the
    // literal's closing zero.
    const char alphabet[] = "{}[]\",:.-+eE0123456789 \\u/tfnlrsa\xC3\xA4\xED\xA0\xBF\x80";
    int differ = 0;
    for (int i = 0; i < 60000; ++i) {
        std::string text = seeds[rng() % std::size(seeds)];
        const int edits = 1 + static_cast<int>(rng() % 4);
        // An earlier edit may have removed everything, and the remainder by a size of zero below
        // would be undefined.
        for (int e = 0; e < edits && !text.empty(); ++e) {
            const std::size_t at = rng() % text.size();
            switch (rng() % 5) {
                case 0:
                    text[at] = alphabet[rng() % (sizeof alphabet - 1)];
                    break;
                case 1:
                    // The count may run past the end; erase then stops at the end of the text.
                    text.erase(at, 1 + rng() % 3);
                    break;
                case 2:
                    text.insert(at, 1, alphabet[rng() % (sizeof alphabet - 1)]);
                    break;
                case 3:
                    text.resize(at);
                    break;
                default:
                    text[at] = static_cast<char>(rng());
            }
        }
        const auto ours = Parse(text);
        const nlohmann::json theirs = nlohmann::json::parse(text, nullptr, false);
        // The first part holds when both take the text or both refuse it. If both take it, our
        // value is written out and read again by nlohmann-json, so that two values of the same
        // library are compared.
        const bool same =
            ours.ok != theirs.is_discarded() &&
            (!ours.ok || nlohmann::json::parse(engine::json::Write(ours.value)) == theirs);
        if (!same && ++differ < 10)
            ADD_FAILURE() << testing::PrintToString(text) << (ours.ok ? " taken" : " refused")
                          << ": " << ours.error;
    }
    EXPECT_EQ(differ, 0);
}

TEST(ExactDecimal, FloatsComeToTheNearestFloatAsStrtofRoundsThem) {
    std::mt19937_64 rng(8);
    for (int i = 0; i < 200000; ++i) {
        // Up to eight digits with exponents from -60 to 39, which goes past both ends of a float's
        // range.
        std::string text = std::to_string(rng() % 100000000) + "e" +
                           std::to_string(static_cast<int>(rng() % 100) - 60);
        bool overflow = false;
        // The comparison is with strtof and not with a narrowed strtod, because rounding to double
        // and then to float can round twice and miss the nearest float.
        const float ours = engine::ExactDecimal::FromText(text).ToFloat(&overflow);
        const float theirs = std::strtof(text.c_str(), nullptr);
        ASSERT_EQ(std::bit_cast<std::uint32_t>(ours), std::bit_cast<std::uint32_t>(theirs)) << text;
        // The flag must agree with infinity in both directions: set on each overflow and left
        // false otherwise, including on underflow to zero.
        EXPECT_EQ(overflow, std::isinf(theirs)) << text;
    }
}

TEST(ExactDecimal, RoundsAFloatsDigitsAsPrintfDoes) {
    std::mt19937 rng(4);
    for (int i = 0; i < 100000; ++i) {
        const float f = std::bit_cast<float>(static_cast<std::uint32_t>(rng()));
        if (!std::isfinite(f)) continue;
        const auto bits = std::bit_cast<std::uint32_t>(f);
        const int biased = static_cast<int>(bits >> 23 & 0xFF);
        // Takes the float apart into sign, whole-number mantissa and power of two. 150 is the bias
        // of 127 plus 23 fraction bits: 1.0f has a biased exponent of 127 and mantissa 0x800000,
        // so 2^23 * 2^-23 = 1. Subnormals have no hidden bit and use exponent 1, which makes the
        // smallest one 1 * 2^-149.
        const auto exact = engine::ExactDecimal::FromBinary(
            bits >> 31, biased ? (bits & 0x7FFFFF) | 0x800000 : bits & 0x7FFFFF,
            (biased ? biased : 1) - 150);
        const int digits = 1 + i % 9;
        char text[64];
        // The e format prints one digit before the point, so the precision is one less than the
        // digits wanted. Widening a float to double is exact, so printf rounds the same number.
        std::snprintf(text, sizeof text, "%.*e", digits - 1, static_cast<double>(f));
        const auto rounded = exact.RoundedTo(digits);
        // The same number: the printed digits read back to the same double.
        ASSERT_EQ(rounded.ToDouble(), std::strtod(text, nullptr)) << text;
    }
}

}  // namespace

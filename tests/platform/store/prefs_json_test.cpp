// The saved text: every value comes back with its type and its exact bits, and any damaged
// or foreign text is refused whole, without a crash.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include "platform/store/prefs_json.h"

namespace {

using engine::DecodePrefs;
using engine::EncodePrefs;
using engine::PrefValues;

// Compares floats by representation, because == calls 0.0f and -0.0f equal and would miss a lost
// sign.
std::uint32_t Bits(float f) {
    std::uint32_t b = 0;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

TEST(PrefsJson, EveryValueComesBackWithItsTypeAndBits) {
    // Both zeros, fractions with no exact binary form, the extremes of the range and the smallest
    // subnormal (1e-45f rounds to it). JSON has no number for the infinities and NaN.
    const float floats[] = {0.0f,     -0.0f,   0.1f,   1.0f / 3.0f, 3.0f,      -2.5e-7f, FLT_MAX,
                            -FLT_MAX, FLT_MIN, 1e-45f, INFINITY,    -INFINITY, NAN};
    PrefValues in;
    for (std::size_t i = 0; i < std::size(floats); ++i)
        in["f" + std::to_string(i)] = floats[i];
    in["intMin"] = INT_MIN;
    in["intMax"] = INT_MAX;
    in["zero"] = 0;
    in["empty"] = std::string();
    in["quoted"] = std::string("say \"hi\"\n\tand \\ leave");
    in["unicode"] = std::string("Käfer \xE2\x9C\x93");
    // Digits inside a string must not turn into an int on the way back.
    in["looksLikeInt"] = std::string("12");
    in["odd key \" / \\"] = 7;

    const auto out = DecodePrefs(EncodePrefs(in));
    ASSERT_TRUE(out.ok) << out.problem;
    // Equal sizes, with each input key found below, also rule out extra keys in the result.
    ASSERT_EQ(out.values.size(), in.size());
    for (const auto& [key, value] : in) {
        const auto it = out.values.find(key);
        ASSERT_NE(it, out.values.end()) << key;
        // The index says which type the variant holds. Checking it first keeps the std::get<float>
        // below from throwing.
        ASSERT_EQ(it->second.index(), value.index()) << key;
        if (const float* f = std::get_if<float>(&value)) {
            const float back = std::get<float>(it->second);
            // NaN is unequal even to itself, so it is only required to come back as some NaN; its
            // bits are not compared.
            if (std::isnan(*f))
                EXPECT_TRUE(std::isnan(back)) << key;
            else
                EXPECT_EQ(Bits(back), Bits(*f)) << key;
        } else {
            EXPECT_EQ(it->second, value) << key;
        }
    }
}

TEST(PrefsJson, AWholeNumberFloatStaysAFloat) {
    // Without a stored type, 3.0f and 3 could both be written as 3 and be indistinguishable on
    // reading.
    const auto out = DecodePrefs(EncodePrefs({{"speed", 3.0f}, {"count", 3}}));
    ASSERT_TRUE(out.ok);
    EXPECT_TRUE(std::holds_alternative<float>(out.values.at("speed")));
    EXPECT_TRUE(std::holds_alternative<int>(out.values.at("count")));
}

TEST(PrefsJson, RefusesDamagedOrForeignText) {
    const std::string good = EncodePrefs({{"bestScore", 12}, {"sfx", 0.5f}});
    // The valid start of a document. Cases built on it close it properly, so only the entry "a" is
    // at fault.
    const std::string values = R"({"format":1,"values":)";
    // The numbers sit just outside their type or far beyond it: 2147483648 is INT_MAX + 1,
    // 18446744073709551615 would become -1 if cut to 32 bits, and 1e300 fits a double but not a
    // float. The text starting with a zero byte needs its length of 6 spelled out. The last case
    // nests deeply enough to exhaust the stack of a parser that recurses per bracket.
    const std::string cases[] = {
        "",
        "   ",
        "null",
        "[]",
        "42",
        "\"prefs\"",
        good.substr(0, good.size() / 2),
        good.substr(0, good.size() - 3),
        std::string("\x00\xff\xfe{\x01\x80", 6),
        std::string(4096, '\xAB'),
        "{\"format\":1,\"values\":{\"a\":{\"string\":\"\xff\xfe\"}}}",
        R"({"values":{}})",
        R"({"format":2,"values":{}})",
        R"({"format":"1","values":{}})",
        R"({"format":1})",
        R"({"format":1,"values":[]})",
        values + R"({"a":1}})",
        values + R"({"a":{}}})",
        values + R"({"a":{"int":1,"float":1.0}}})",
        values + R"({"a":{"double":1.0}}})",
        values + R"({"a":{"int":1.5}}})",
        values + R"({"a":{"int":"1"}}})",
        values + R"({"a":{"int":2147483648}}})",
        values + R"({"a":{"int":-2147483649}}})",
        values + R"({"a":{"int":18446744073709551615}}})",
        values + R"({"a":{"int":123456789012345678901234567890}}})",
        values + R"({"a":{"float":1e300}}})",
        values + R"({"a":{"float":-3.5e38}}})",
        values + R"({"a":{"float":1e999}}})",
        values + R"({"a":{"float":"Infinity"}}})",
        values + R"({"a":{"float":null}}})",
        values + R"({"a":{"string":5}}})",
        values + R"({"a":{"string":["x"]}}})",
        std::string(100000, '[') + std::string(100000, ']'),
    };
    for (const std::string& text : cases) {
        const auto out = DecodePrefs(text);
        // The message shows at most 80 bytes, since the longest case has 200000.
        EXPECT_FALSE(out.ok) << text.substr(0, 80);
        EXPECT_FALSE(out.problem.empty()) << text.substr(0, 80);
        // Entries read before the fault must not leak out of a refused text.
        EXPECT_TRUE(out.values.empty()) << text.substr(0, 80);
    }
}

TEST(PrefsJson, BytesThatAreNotUtf8DoNotStopTheWriter) {
    // Neither 0xFF nor 0xFE can occur in UTF-8. The checks ask only that the text stays readable,
    // the other entry survives and the valid first letter is kept.
    const auto out = DecodePrefs(EncodePrefs({{"name", std::string("a\xff\xfe")}, {"n", 1}}));
    ASSERT_TRUE(out.ok) << out.problem;
    EXPECT_EQ(std::get<int>(out.values.at("n")), 1);
    EXPECT_EQ(std::get<std::string>(out.values.at("name")).substr(0, 1), "a");
}

TEST(PrefsJson, HandWrittenNumbersInRangeAreAccepted) {
    // A float may be written without a decimal point, as its type comes from the wrapper. 1e-50 is
    // below the smallest subnormal float, so it becomes 0, whereas a float too large is refused.
    const auto out = DecodePrefs(
        R"({"format":1,"values":{"a":{"float":2},"b":{"float":1e-50},"c":{"int":-7}}})");
    ASSERT_TRUE(out.ok) << out.problem;
    EXPECT_EQ(std::get<float>(out.values.at("a")), 2.0f);
    EXPECT_EQ(std::get<float>(out.values.at("b")), 0.0f);
    EXPECT_EQ(std::get<int>(out.values.at("c")), -7);
}

}  // namespace

namespace {

// The values of tests/platform/store/prefs_written.json, as the store wrote them with
// nlohmann-json: a file written before reads the same, and the same values write the same bytes.
PrefValues RecordedValues() {
    PrefValues in;
    const float floats[] = {
        0.0f,        -0.0f,    0.1f,       1.0f / 3.0f, 2.0f / 3.0f, 3.0f,   -2.5e-7f,
        FLT_MAX,     -FLT_MAX, FLT_MIN,    1e-45f,      1e-5f,       1e-4f,  0.001f,
        123456.789f, 1e15f,    1e16f,      1e17f,       16777216.0f, 100.0f, 0.5f,
        9.99f,       1e-38f,   3.1415927f, INFINITY,    -INFINITY,   NAN};
    // Keys come from positions, f0 to f26, so inserting or reordering a float renames the later
    // ones and breaks the match with the recorded file.
    for (std::size_t i = 0; i < std::size(floats); ++i)
        in["f" + std::to_string(i)] = floats[i];
    in["intMin"] = INT_MIN;
    in["intMax"] = INT_MAX;
    in["zero"] = 0;
    in["minusOne"] = -1;
    in["empty"] = std::string();
    in["quoted"] = std::string("say \"hi\"\n\tand \\ leave / slash");
    in["controls"] = std::string("\x01\x02\x1f\b\f\r\x7f end");
    // The length is given because construction from the bare literal would stop at the zero byte
    // and leave just "a".
    in["nul"] = std::string("a\0b", 3);
    // The literal is split after \xA4 because a hex escape takes every hex digit that follows, and
    // would swallow the "fe" of "fer".
    in["unicode"] = std::string(
        "K\xC3\xA4"
        "fer \xE2\x9C\x93 \xF0\x9F\x9A\x97 \xE6\x97\xA5");
    // Ways to break UTF-8, in order: a byte that is never valid, a lead byte without its
    // continuation, a sequence cut short, a surrogate, a code point above U+10FFFF, an overlong
    // slash, and a sequence cut off by the end of the string.
    in["broken"] = std::string(
        "\xFF a \xC3( b \xE2\x82 c \xED\xA0\x80 d \xF4\x90\x80\x80 e \xC0\xAF f \xE2\x82");
    // Keys that make the written order visible: by bytes "10" sorts before "9", and "Z" before
    // "_under" before "a lower". The first entry names std::pair so that the list's element type
    // can be deduced.
    for (const auto& [key, n] : {std::pair{"B upper", 1},
                                 {"a lower", 2},
                                 {"_under", 3},
                                 {"\xC3\xA9t\xC3\xA9", 4},
                                 {"Z", 5},
                                 {"10", 6},
                                 {"9", 7}})
        in[key] = n;
    return in;
}

std::string RecordedText() {
    // Binary mode keeps line endings untranslated, since the comparison is byte for byte. A file
    // that cannot be opened gives an empty string, which the test checks for first.
    std::ifstream file(std::filesystem::path(BEETLE_SOURCE_ASSETS_DIR).parent_path() /
                           "tests/platform/store/prefs_written.json",
                       std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

TEST(PrefsJson, WritesTheBytesItWroteBeforeAndReadsThemBack) {
    const std::string recorded = RecordedText();
    ASSERT_FALSE(recorded.empty());
    EXPECT_EQ(EncodePrefs(RecordedValues()), recorded);
    const auto back = DecodePrefs(recorded);
    ASSERT_TRUE(back.ok) << back.problem;
    // Comparing texts instead of values also works for the NaN entry, which would never equal
    // itself.
    EXPECT_EQ(EncodePrefs(back.values), recorded) << "the bad bytes were replaced once, on write";
    // EF BF BD is U+FFFD, the replacement character, here standing for the single leading 0xFF. A
    // result of 0 from rfind at position 0 means the string starts with this prefix.
    EXPECT_EQ(std::get<std::string>(back.values.at("broken")).rfind("\xEF\xBF\xBD a ", 0), 0u);
}

}  // namespace

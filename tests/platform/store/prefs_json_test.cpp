// The saved text: every value comes back with its type and its exact bits, and any damaged
// or foreign text is refused whole, without a crash.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>

#include "platform/store/prefs_json.h"

namespace {

using engine::DecodePrefs;
using engine::EncodePrefs;
using engine::PrefValues;

std::uint32_t Bits(float f) {
    std::uint32_t b = 0;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

TEST(PrefsJson, EveryValueComesBackWithItsTypeAndBits) {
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
    in["looksLikeInt"] = std::string("12");
    in["odd key \" / \\"] = 7;

    const auto out = DecodePrefs(EncodePrefs(in));
    ASSERT_TRUE(out.ok) << out.problem;
    ASSERT_EQ(out.values.size(), in.size());
    for (const auto& [key, value] : in) {
        const auto it = out.values.find(key);
        ASSERT_NE(it, out.values.end()) << key;
        ASSERT_EQ(it->second.index(), value.index()) << key;
        if (const float* f = std::get_if<float>(&value)) {
            const float back = std::get<float>(it->second);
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
    const auto out = DecodePrefs(EncodePrefs({{"speed", 3.0f}, {"count", 3}}));
    ASSERT_TRUE(out.ok);
    EXPECT_TRUE(std::holds_alternative<float>(out.values.at("speed")));
    EXPECT_TRUE(std::holds_alternative<int>(out.values.at("count")));
}

TEST(PrefsJson, RefusesDamagedOrForeignText) {
    const std::string good = EncodePrefs({{"bestScore", 12}, {"sfx", 0.5f}});
    const std::string values = R"({"format":1,"values":)";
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
        EXPECT_FALSE(out.ok) << text.substr(0, 80);
        EXPECT_FALSE(out.problem.empty()) << text.substr(0, 80);
        EXPECT_TRUE(out.values.empty()) << text.substr(0, 80);
    }
}

TEST(PrefsJson, BytesThatAreNotUtf8DoNotStopTheWriter) {
    const auto out = DecodePrefs(EncodePrefs({{"name", std::string("a\xff\xfe")}, {"n", 1}}));
    ASSERT_TRUE(out.ok) << out.problem;
    EXPECT_EQ(std::get<int>(out.values.at("n")), 1);
    EXPECT_EQ(std::get<std::string>(out.values.at("name")).substr(0, 1), "a");
}

TEST(PrefsJson, HandWrittenNumbersInRangeAreAccepted) {
    const auto out = DecodePrefs(
        R"({"format":1,"values":{"a":{"float":2},"b":{"float":1e-50},"c":{"int":-7}}})");
    ASSERT_TRUE(out.ok) << out.problem;
    EXPECT_EQ(std::get<float>(out.values.at("a")), 2.0f);
    EXPECT_EQ(std::get<float>(out.values.at("b")), 0.0f);
    EXPECT_EQ(std::get<int>(out.values.at("c")), -7);
}

}  // namespace

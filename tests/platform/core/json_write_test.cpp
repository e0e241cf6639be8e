// The writer holds the game's files and trace lines to the bytes they had: doubles, integers,
// escapes, bytes that are not UTF-8 and the order of keys come out as nlohmann-json, which
// wrote them before, writes them (its dump with replaced bad bytes), and as recorded.
#include "platform/core/json_write.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

using engine::json::Value;
using engine::json::Write;

std::string TheirText(const nlohmann::json& j) {
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// A file that cannot be opened gives an empty list, not an error, so a caller has to check the
// count. A newline at the end of the file adds no empty last line.
std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The folder beside the assets folder. The define must not end in a slash: parent_path of
// "x/assets/" is "x/assets", not "x".
std::filesystem::path TestFolder() {
    return std::filesystem::path(BEETLE_SOURCE_ASSETS_DIR).parent_path() / "tests";
}

// The doubles of tests/platform/core/json_numbers_written.txt, which nlohmann-json wrote.
std::vector<double> RecordedDoubles() {
    // The order is that of the recorded file's lines, so a value put in the middle shifts the ones
    // after it. Some literals meet in one double: 4.9406564584124654e-324 and 5e-324 are both the
    // smallest subnormal, and 9007199254740993.0, which is 2^53 + 1, rounds to 9007199254740992.
    std::vector<double> doubles = {0.0,
                                   -0.0,
                                   1.0,
                                   -1.0,
                                   0.1,
                                   0.2,
                                   0.30000000000000004,
                                   1.0 / 3,
                                   2.0 / 3,
                                   1e15,
                                   1e16,
                                   123456789012345.6,
                                   1234567890123456.0,
                                   1e-4,
                                   1e-5,
                                   0.00012345,
                                   1.5e-5,
                                   1e20,
                                   1e21,
                                   1e22,
                                   1e100,
                                   1e-100,
                                   1.7976931348623157e308,
                                   4.9406564584124654e-324,
                                   2.2250738585072014e-308,
                                   5e-324,
                                   9007199254740993.0,
                                   0.016666666666666666,
                                   0.03333333333333333,
                                   100.0,
                                   1e300,
                                   123.456,
                                   -987.654321,
                                   3.0e-7,
                                   65536.0,
                                   4294967296.0};
    double t = 0;  // a trace's clock, a sixtieth at a time
    // Adding step by step lets the rounding error build up, which is what gives the long digits; i
    // / 60.0 would give other doubles and not match the record. The first one pushed is 1/60, not
    // 0, and with the 36 above the list has 436.
    for (int i = 0; i < 400; ++i)
        doubles.push_back(t += 1.0 / 60);
    return doubles;
}

TEST(JsonWrite, DoublesAsRecorded) {
    const std::vector<std::string> recorded =
        Lines(TestFolder() / "platform/core/json_numbers_written.txt");
    const std::vector<double> doubles = RecordedDoubles();
    // The loop reads both lists by one index, so a short or missing file has to stop the test
    // here.
    ASSERT_EQ(recorded.size(), doubles.size());
    for (std::size_t i = 0; i < doubles.size(); ++i)
        EXPECT_EQ(Write(doubles[i]), recorded[i]) << "line " << i + 1;
}

TEST(JsonWrite, DoublesOfEveryKindAsNlohmannWritesThem) {
    // The fixed seed gives the same bit patterns on each run, so a difference found once can be
    // found again.
    std::mt19937_64 rng(21);
    std::vector<double> doubles;
    // Any bit pattern, so every exponent and the subnormals.
    for (int i = 0; i < 300000; ++i)
        doubles.push_back(std::bit_cast<double>(rng()));
    // Short decimals and the trace's kind of numbers, where a layout's edges are.
    std::uniform_int_distribution<int> exponent(-25, 25);
    for (int i = 0; i < 100000; ++i)
        doubles.push_back(static_cast<double>(rng() % 100000) * std::pow(10.0, exponent(rng)));
    // Each power of ten is tried exactly, a hair under the next one, and with one or two digits: a
    // carry in the rounding or a misplaced switch to an exponent shows up here.
    for (int e = -30; e <= 30; ++e)
        for (const double m : {1.0, 9.999999999999999, 1.5, 5.0})
            doubles.push_back(m * std::pow(10.0, e));
    // From the smallest subnormal, 2^-1074, to the largest power a double holds, 2^1023. At a
    // normal power of two the gap to the double below is half the gap above, so a shortest-digits
    // search that takes both as equal can pick wrong digits.
    for (int e = -1074; e <= 1023; ++e)
        doubles.push_back(std::ldexp(1.0, e));  // powers of two: the uneven neighbours
    // Widened to double first, so the digits expected are the double's: 0.1f comes out as
    // 0.10000000149011612, not 0.1.
    for (const float f : {0.1f, 1.0f / 3, 3.4028235e38f, 1e-45f, -2.5e-7f})
        doubles.push_back(f);
    doubles.push_back(std::numeric_limits<double>::max());
    doubles.push_back(std::numeric_limits<double>::denorm_min());
    int differ = 0;
    for (const double d : doubles) {
        // About one random pattern in 2048 has the exponent of an infinity or NaN; those have
        // their own test below.
        if (!std::isfinite(d)) continue;
        const std::string ours = Write(d), theirs = TheirText(d);
        // Only the first nine differences are printed, so a broken writer does not flood the
        // output, while the count goes on to the end.
        if (ours != theirs && ++differ < 10) ADD_FAILURE() << theirs << " written as " << ours;
    }
    EXPECT_EQ(differ, 0);
}

TEST(JsonWrite, NotANumberAndInfinitiesAreNull) {
    for (const double d :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
          -std::numeric_limits<double>::infinity()})
        EXPECT_EQ(Write(d), "null");
}

TEST(JsonWrite, IntegersAtTheirEdges) {
    struct Case {
        Value value;
        const char* text;
    };
    // The unsigned maximum does not fit a signed 64-bit integer and would come out as -1 if kept
    // as one; the signed minimum has no positive counterpart to negate. The bools must stay words
    // and not turn into 1 and 0.
    const Case cases[] = {
        {0, "0"},
        {-1, "-1"},
        {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
        {std::numeric_limits<std::int64_t>::max(), "9223372036854775807"},
        {std::numeric_limits<std::uint64_t>::max(), "18446744073709551615"},
        {std::size_t{42}, "42"},
        {true, "true"},
        {false, "false"},
        {nullptr, "null"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Write(c.value), c.text);
}

TEST(JsonWrite, StringsEscapedAsNlohmannEscapesThem) {
    // The control characters need their length of 9, since a string built from the bare literal
    // would end at its leading zero byte. The word with \xA4 is split in two because a hex escape
    // takes every hex digit after it, and the "fe" of "fer" would join it.
    const std::string cases[] = {
        "",
        "plain words",
        "say \"hi\" \\ / slash",
        std::string("\0\x01\x1f\b\f\n\r\t\x7f", 9),
        "K\xC3\xA4"
        "fer \xE2\x9C\x93 \xF0\x9F\x9A\x97",
        // Broken: a stray continuation, a lead without its bytes, overlong forms, surrogates,
        // past U+10FFFF, a sequence cut by the end.
        "\x80",
        "\xFF",
        "\xC3(",
        "\xE2\x82(",
        "\xC0\xAF",
        "\xE0\x80\x80",
        "\xED\xA0\x80",
        "\xF4\x90\x80\x80",
        "\xF0\x9F\x9A",
        "a\xE2",
        "\xE2\xE2\x82\xAC",
    };
    for (const std::string& s : cases)
        EXPECT_EQ(Write(Value(s)), TheirText(s)) << testing::PrintToString(s);
    // Random bytes, mostly high ones, which is where the UTF-8 cases are.
    std::mt19937 rng(5);
    int differ = 0;
    for (int i = 0; i < 100000; ++i) {
        // Lengths run from 0 to 11, so the empty string comes up and many sequences are cut off by
        // the end.
        std::string s(rng() % 12, ' ');
        for (char& c : s) {
            const unsigned r = rng();
            // The low two bits choose the kind and bits 8 to 14 give the byte, so the two do not
            // depend on each other: 0x4104 gives 0x41, an 'A', and 0x4105 gives 0xC1.
            c = static_cast<char>(r % 4 == 0 ? r >> 8 & 0x7F : 0x80 | (r >> 8 & 0x7F));
        }
        if (Write(Value(s)) != TheirText(s) && ++differ < 10)
            ADD_FAILURE() << testing::PrintToString(s);
    }
    EXPECT_EQ(differ, 0);
}

TEST(JsonWrite, KeysInByteOrderAndNestedValues) {
    Value root = Value::Object();
    nlohmann::json theirs = nlohmann::json::object();
    // Put in out of order, with "a" twice, which must leave one member. Byte order puts "10"
    // before "9", capitals before "_" and small letters, and the accented key, which starts with
    // 0xC3, last.
    for (const char* key : {"b", "B", "a", "_", "10", "9", "\xC3\xA9t\xC3\xA9", "", "ab", "a"}) {
        root[key] = std::string(key) + "!";
        theirs[key] = std::string(key) + "!";
    }
    root["list"] = std::vector<int>{3, 1, 2};
    theirs["list"] = {3, 1, 2};
    // The levels do not exist yet; indexing has to make each one an object on the way down.
    root["nested"]["deeper"]["x"] = 0.5;
    theirs["nested"]["deeper"]["x"] = 0.5;
    // The empty ones are given their kind outright, as they must be written as [] and {} and not
    // as null.
    root["nested"]["empty"] = Value::Array();
    theirs["nested"]["empty"] = nlohmann::json::array();
    root["nested"]["none"] = Value::Object();
    theirs["nested"]["none"] = nlohmann::json::object();
    EXPECT_EQ(Write(root), TheirText(theirs));
    // A member set again keeps its place and takes the new value.
    root["b"] = 1;
    theirs["b"] = 1;
    EXPECT_EQ(Write(root), TheirText(theirs));
}

}  // namespace

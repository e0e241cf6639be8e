// Display names: what a player may call themselves, trimmed, and what is refused with the
// reason the player is told.
#include <gtest/gtest.h>

#include "server/display_name.h"
#include "server/name_words.h"

namespace {

using namespace server;

TEST(DisplayName, GoodNamesPassTrimmed) {
    const struct {
        std::string given;
        std::string kept;
    } cases[] = {
        {"Ada", "Ada"},
        {"  Ada  ", "Ada"},
        {"Swift Beetle 42", "Swift Beetle 42"},
        {"x", "x"},
        {"12345678901234567890", "12345678901234567890"},  // 20, the most
        {"  12345678901234567890  ", "12345678901234567890"},
        {"Zo\xC3\xAB", "Zo\xC3\xAB"},                              // ë, two bytes
        {"\xE7\x94\xB2\xE8\x99\xAB", "\xE7\x94\xB2\xE8\x99\xAB"},  // 甲虫
        {"\xF0\x9F\x90\x9E bug", "\xF0\x9F\x90\x9E bug"},          // an emoji, four bytes
        {"\xC2\xA0"
         "Ada\xE3\x80\x80",
         "Ada"},  // no-break, ideographic
        {"a b", "a b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        const NameCheck check = CheckDisplayName(c.given);
        ASSERT_TRUE(check.name) << check.error;
        EXPECT_EQ(*check.name, c.kept);
    }
}

TEST(DisplayName, BadNamesAreRefusedWithTheReason) {
    const struct {
        std::string given;
        const char* why;
    } cases[] = {
        {"", "empty"},
        {"     ", "empty"},
        {"\xC2\xA0\xE2\x80\x83", "empty"},  // spaces of other widths only
        {"123456789012345678901", "longer than 20"},
        {std::string(21, 'a') + " ", "longer than 20"},
        {"\xE7\x94\xB2\xE8\x99\xAB" + std::string(19, 'x'), "longer than 20"},  // 21 characters
        {"Ada\tB", "control"},
        {"Ada\nB", "control"},
        {std::string("Ada\0B", 5), "control"},
        {"Ada\x7F", "control"},
        {"Ada\xC2\x85", "control"},  // NEL, a C1 control
        {"A\xE2\x80\x8B"
         "da",
         "invisible"},  // zero-width space
        {"A\xE2\x80\x8D"
         "da",
         "invisible"},  // zero-width joiner
        {"\xE2\x80\xAE"
         "adA",
         "invisible"},                     // right-to-left override
        {"Ada\xE2\x81\xA6", "invisible"},  // left-to-right isolate
        {"\xEF\xBB\xBF"
         "Ada",
         "invisible"},                          // byte-order mark
        {"\xC2\xAD", "invisible"},              // soft hyphen alone
        {"\xE3\x85\xA4", "invisible"},          // Hangul filler
        {"Ada\xF3\xA0\x80\x81", "invisible"},   // a tag character
        {"Ada\xEF\xB8\x8F", "invisible"},       // a variation selector
        {"Ada\xE2\x80\xA8", "invisible"},       // line separator
        {"Ada\xEE\x80\x80", "does not print"},  // private use
        {"Ada\xEF\xBF\xBF", "does not print"},  // a non-character
        {"Ada\xFF", "UTF-8"},
        {"Ada\xC3", "UTF-8"},           // cut short
        {"\xC0\xA1", "UTF-8"},          // an overlong form
        {"\xED\xA0\x80", "UTF-8"},      // a surrogate
        {"\xF4\x90\x80\x80", "UTF-8"},  // past U+10FFFF
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.given));
        const NameCheck check = CheckDisplayName(c.given);
        EXPECT_FALSE(check.name);
        EXPECT_NE(check.error.find(c.why), std::string::npos) << check.error;
    }
}

TEST(DisplayName, EveryNameFromTheWordsIsAGoodName) {
    for (std::uint64_t draw = 0; draw < 24 * 24 * 100; draw += 7) {
        const std::string name = NameFromWords(draw * 0x9E3779B97F4A7C15ull);
        const NameCheck check = CheckDisplayName(name);
        ASSERT_TRUE(check.name) << name << ": " << check.error;
        EXPECT_EQ(*check.name, name);
    }
}

}  // namespace

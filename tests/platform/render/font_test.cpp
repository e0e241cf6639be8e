// The UI font: baking, glyph lookup with its fallback, UTF-8 decoding and laying text out.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/render/font.h"
#include "platform/render/text_layout.h"

namespace {

using engine::DecodeUtf8;
using engine::Font;
using engine::LayoutText;
using engine::MeasureText;
using engine::Rect;
using engine::TextAlignment;

constexpr float TextSize = 48;

// Loaded once: every test reads the same font, and its pages fill as the tests lay text out.
const Font& UiFont() {
    static const std::optional<Font> font = [] {
        const auto start = std::chrono::steady_clock::now();
        auto f = Font::LoadDefault(TextSize);
        const auto ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        if (f)
            std::printf("[ font     ] %s at %g px: %d px pages, loaded in %.1f ms\n",
                        std::string(Font::DefaultFile).c_str(), TextSize, f->pageSide(), ms);
        return f;
    }();
    if (!font) {
        ADD_FAILURE() << "the UI font did not load from assets/fonts";
        std::abort();
    }
    return *font;
}

float MinX(const engine::LaidOutText& t) {
    float v = 1e9f;
    for (const auto& q : t.quads)
        v = std::min(v, q.rect.x);
    return v;
}
float MaxX(const engine::LaidOutText& t) {
    float v = -1e9f;
    for (const auto& q : t.quads)
        v = std::max(v, q.rect.x + q.rect.width);
    return v;
}

TEST(Font, FindsTheAssetFromTheBuildTree) {
    EXPECT_FALSE(engine::FindAsset("fonts/DejaVuSans-Bold.ttf").empty());
    EXPECT_TRUE(engine::FindAsset("fonts/no-such-font.ttf").empty());
}

TEST(Font, MissingOrBrokenFilesGiveNoFont) {
    EXPECT_FALSE(Font::Load("/no/such/file.ttf", TextSize));
    EXPECT_FALSE(Font::FromBytes({}, TextSize));
    EXPECT_FALSE(Font::FromBytes(std::vector<unsigned char>(64, 0xAB), TextSize));
    EXPECT_FALSE(Font::LoadDefault(0));
    EXPECT_FALSE(Font::LoadDefault(-3));
}

TEST(Font, ABakedGlyphHoldsItsCoverage) {
    const Font& font = UiFont();
    const engine::Glyph& a = font.Find(U'A');
    ASSERT_EQ(a.codepoint, U'A');
    ASSERT_GT(a.width, 0);
    ASSERT_GT(a.height, 0);
    font.Bake(a);
    ASSERT_GE(a.page, 0);
    const engine::Pixmap page = font.PagePixels(a.page);
    int covered = 0;
    for (int y = a.atlasY; y < a.atlasY + a.height; ++y)
        for (int x = a.atlasX; x < a.atlasX + a.width; ++x) {
            const engine::Rgba p = page.At(x, y);
            EXPECT_EQ(p.r, 255);  // white, so a tint colours it
            if (p.a > 128) ++covered;
        }
    // A bold capital inks a good share of its box.
    EXPECT_GT(covered, a.width * a.height / 5);
    // The padding around it is clear, so filtering never bleeds a neighbour in.
    EXPECT_EQ(page.At(a.atlasX - 1, a.atlasY).a, 0);
    EXPECT_EQ(page.At(a.atlasX + a.width, a.atlasY + a.height).a, 0);
}

TEST(Font, PagesArePowerOfTwoSquares) {
    const auto pow2 = [](int n) { return n > 0 && (n & (n - 1)) == 0; };
    EXPECT_TRUE(pow2(UiFont().pageSide())) << UiFont().pageSide();
    // A size whose biggest glyph outgrows the usual page gets bigger pages, never clipped ones.
    const auto huge = Font::LoadDefault(700);
    ASSERT_TRUE(huge);
    EXPECT_TRUE(pow2(huge->pageSide())) << huge->pageSide();
    const engine::Glyph& w = huge->Find(U'W');
    EXPECT_GE(huge->pageSide(), std::max(w.width, w.height) + 4);
    huge->Bake(w);
    EXPECT_LE(w.atlasX + w.width, huge->pageSide());
    EXPECT_LE(w.atlasY + w.height, huge->pageSide());
    EXPECT_EQ(huge->PagePixels(w.page).width(), huge->pageSide());
}

TEST(Font, BakesTheTurkishAndLatinLetters) {
    const Font& font = UiFont();
    for (char32_t c : std::u32string(U"öçğıİşüÖÇĞŞÜéñßàâ€…"))
        EXPECT_TRUE(font.Has(c)) << "U+" << std::hex << unsigned(c);
}

TEST(Font, DigitsShareOneAdvance) {
    const Font& font = UiFont();
    const float zero = font.Find(U'0').advance;
    for (char32_t d = U'1'; d <= U'9'; ++d)
        EXPECT_FLOAT_EQ(font.Find(d).advance, zero);
    // And no kerning between them shifts a countdown.
    for (char32_t a = U'0'; a <= U'9'; ++a)
        for (char32_t b = U'0'; b <= U'9'; ++b)
            EXPECT_EQ(font.Kerning(font.Find(a), font.Find(b)), 0.0f);
    const float w3 = MeasureText(font, "3", TextSize).x;
    for (const char* d : {"0", "1", "2", "4", "5", "6", "7", "8", "9"})
        EXPECT_FLOAT_EQ(MeasureText(font, d, TextSize).x, w3) << d;
}

TEST(Font, KerningIsRead) {
    // DejaVu pulls 'A' and 'V' together; a font read without kerning would give 0.
    const Font& font = UiFont();
    EXPECT_LT(font.Kerning(font.Find(U'A'), font.Find(U'V')), 0.0f);
    EXPECT_LT(MeasureText(font, "AV", TextSize).x,
              font.Find(U'A').advance + font.Find(U'V').advance);
}

TEST(Font, MissingGlyphFallsBackToQuestionMark) {
    const Font& font = UiFont();
    EXPECT_FALSE(font.Has(U'\u4E2D'));  // a CJK character the atlas does not carry
    EXPECT_EQ(font.Find(U'\u4E2D').codepoint, U'?');
    EXPECT_EQ(font.Find(0x10FFFF).codepoint, U'?');
    const auto laid = LayoutText(font,
                                 "a\xE4\xB8\xAD"
                                 "b",
                                 TextSize, {0, 0, 400, 100}, TextAlignment::MiddleLeft);
    ASSERT_EQ(laid.quads.size(), 3u);
    EXPECT_EQ(laid.quads[1].codepoint, U'?');
    EXPECT_FLOAT_EQ(MeasureText(font,
                                "a\xE4\xB8\xAD"
                                "b",
                                TextSize)
                        .x,
                    MeasureText(font, "a?b", TextSize).x);
}

TEST(Font, BolumUsesTheRealODiaeresis) {
    const Font& font = UiFont();
    const auto laid =
        LayoutText(font, "Bölüm 2", TextSize, {0, 0, 600, 100}, TextAlignment::MiddleLeft);
    ASSERT_EQ(laid.quads.size(), 6u);  // the space has no quad
    EXPECT_EQ(laid.quads[1].codepoint, U'ö');
    EXPECT_EQ(laid.quads[3].codepoint, U'ü');
    // The diaeresis sits above the x-height, so ö is taller than o.
    EXPECT_GT(font.Find(U'ö').height, font.Find(U'o').height);

    const float withMarks = MeasureText(font, "Bölüm", TextSize).x;
    const float plain = MeasureText(font, "Bolum", TextSize).x;
    const float expected = (font.Find(U'ö').advance - font.Find(U'o').advance) +
                           (font.Find(U'ü').advance - font.Find(U'u').advance);
    EXPECT_NEAR(withMarks - plain, expected, 1.0f);
    // Meaningful only while a fallback '?' would change the width by more than that.
    EXPECT_GT(std::fabs(font.Find(U'?').advance - font.Find(U'o').advance), 2.0f);
    EXPECT_GT(MeasureText(font, "Bölüm 2", TextSize).x, MeasureText(font, "Bolum", TextSize).x);
}

TEST(Font, MalformedUtf8IsReplacedNotOverread) {
    EXPECT_EQ(DecodeUtf8("\xC3"), U"\uFFFD");  // a lone lead at the end
    EXPECT_EQ(DecodeUtf8("a\xC3"), U"a\uFFFD");
    EXPECT_EQ(DecodeUtf8("\xC3"
                         "b"),
              U"\uFFFDb");  // lead without its continuation
    EXPECT_EQ(DecodeUtf8("\xC3\xB6"), U"ö");
    EXPECT_EQ(DecodeUtf8("\x80"), U"\uFFFD");              // stray continuation
    EXPECT_EQ(DecodeUtf8("\xC0\xAF"), U"\uFFFD");          // overlong '/'
    EXPECT_EQ(DecodeUtf8("\xED\xA0\x80"), U"\uFFFD");      // a surrogate
    EXPECT_EQ(DecodeUtf8("\xF4\x90\x80\x80"), U"\uFFFD");  // past U+10FFFF
    EXPECT_EQ(DecodeUtf8("\xF0\x9F\x9A\x97"), U"\U0001F697");
    // A 5-byte form: nothing of it survives as a character, and what follows does.
    const std::u32string five = DecodeUtf8("\xF8\x88\x80\x80\x80z");
    ASSERT_FALSE(five.empty());
    EXPECT_EQ(five.back(), U'z');
    EXPECT_TRUE(std::all_of(five.begin(), five.end() - 1, [](char32_t c) { return c == 0xFFFD; }));

    // A view that stops inside a sequence: the bytes after the view are never looked at.
    const std::string buffer = "ab\xE2\x82\xAC";
    EXPECT_EQ(DecodeUtf8(std::string_view(buffer).substr(0, 4)), U"ab\uFFFD");

    const Font& font = UiFont();
    const auto laid =
        LayoutText(font, "\xC3", TextSize, {0, 0, 100, 100}, TextAlignment::UpperLeft);
    ASSERT_EQ(laid.quads.size(), 1u);
    EXPECT_EQ(laid.quads[0].codepoint, U'?');
}

TEST(Font, CentredTextIsCentredInItsRect) {
    const Font& font = UiFont();
    const Rect rect{100, 200, 500, 120};
    const auto laid = LayoutText(font, "HOH", TextSize, rect, TextAlignment::MiddleCenter);
    ASSERT_EQ(laid.quads.size(), 3u);
    // H and O have near-equal side bearings, so the ink is centred too.
    EXPECT_NEAR((MinX(laid) + MaxX(laid)) / 2, rect.center().x, 1.5f);
    float bottom = 1e9f, top = -1e9f;
    for (const auto& q : laid.quads) {
        bottom = std::min(bottom, q.rect.y);
        top = std::max(top, q.rect.y + q.rect.height);
    }
    // Capitals sit between the baseline and the ascent, so their middle lies a little above
    // the line box's middle; it still falls well inside the rect, near its centre.
    EXPECT_NEAR((bottom + top) / 2, rect.center().y, TextSize * 0.2f);
    EXPECT_GT(bottom, rect.y);
    EXPECT_LT(top, rect.y + rect.height);
}

TEST(Font, AlignmentsPinTheTextToTheirEdges) {
    const Font& font = UiFont();
    const Rect rect{0, 0, 800, 300};
    const float width = MeasureText(font, "Go", TextSize).x;
    const auto left = LayoutText(font, "Go", TextSize, rect, TextAlignment::UpperLeft);
    const auto right = LayoutText(font, "Go", TextSize, rect, TextAlignment::LowerRight);
    ASSERT_EQ(left.quads.size(), 2u);
    ASSERT_EQ(right.quads.size(), 2u);
    EXPECT_NEAR(right.quads[0].rect.x - left.quads[0].rect.x, rect.width - width, 1.0f);
    // Upper left hangs from the top (y up), lower right stands on the bottom.
    EXPECT_LE(left.quads[0].rect.y + left.quads[0].rect.height, rect.height);
    EXPECT_GT(left.quads[0].rect.y, rect.height - TextSize * 1.3f);
    EXPECT_GE(right.quads[0].rect.y, 0.0f);
    EXPECT_LT(right.quads[0].rect.y, TextSize * 0.5f);
}

TEST(Font, QuadsScaleWithTheSizeAndPointIntoTheirPage) {
    const Font& font = UiFont();
    const engine::Glyph& a = font.Find(U'A');
    const auto big =
        LayoutText(font, "A", TextSize * 2, {0, 0, 400, 400}, TextAlignment::UpperLeft);
    ASSERT_EQ(big.quads.size(), 1u);
    const auto& q = big.quads[0];
    EXPECT_FLOAT_EQ(q.rect.width, a.width * 2.0f);
    EXPECT_FLOAT_EQ(q.rect.height, a.height * 2.0f);
    EXPECT_EQ(q.page, a.page);
    const float side = float(font.pageSide());
    EXPECT_FLOAT_EQ(q.uvTopLeft.x * side, float(a.atlasX));
    EXPECT_FLOAT_EQ(q.uvTopLeft.y * side, float(a.atlasY));
    EXPECT_FLOAT_EQ(q.uvBottomRight.x * side, float(a.atlasX + a.width));
    EXPECT_FLOAT_EQ(q.uvBottomRight.y * side, float(a.atlasY + a.height));
    EXPECT_FLOAT_EQ(MeasureText(font, "Ab", TextSize * 2).x,
                    MeasureText(font, "Ab", TextSize).x * 2);
}

TEST(Font, WrapsAtSpacesAndKeepsLongWordsWhole) {
    const Font& font = UiFont();
    const float one = MeasureText(font, "Tap to start", TextSize).x;
    const Rect narrow{0, 0, one * 0.7f, 400};
    const auto wrapped =
        LayoutText(font, "Tap to start", TextSize, narrow, TextAlignment::UpperLeft, true);
    EXPECT_EQ(wrapped.lineCount, 2);
    EXPECT_LE(wrapped.size.x, narrow.width);
    EXPECT_NEAR(wrapped.size.y, MeasureText(font, "A", TextSize).y + font.lineHeight(), 0.01f);
    EXPECT_EQ(wrapped.quads.size(), 10u);  // no quad for the breaking space

    const auto single =
        LayoutText(font, "Tap to start", TextSize, narrow, TextAlignment::UpperLeft);
    EXPECT_EQ(single.lineCount, 1);

    const auto longWord = LayoutText(font, "Supercalifragilistic", TextSize, {0, 0, 50, 400},
                                     TextAlignment::UpperLeft, true);
    EXPECT_EQ(longWord.lineCount, 1);
    EXPECT_EQ(LayoutText(font, "a\nb\n", TextSize, narrow, TextAlignment::UpperLeft).lineCount, 3);
}

TEST(Font, UnusableSizesLayNothingOut) {
    const Font& font = UiFont();
    EXPECT_TRUE(LayoutText(font, "x", 0, {0, 0, 10, 10}, TextAlignment::UpperLeft).quads.empty());
    EXPECT_TRUE(LayoutText(font, "x", std::nanf(""), {0, 0, 10, 10}, TextAlignment::UpperLeft)
                    .quads.empty());
    EXPECT_EQ(MeasureText(font, "x", -1).x, 0.0f);
}

}  // namespace

// The page's UI font is the desktop's cut down to the characters the engine carries: every
// one of them must be there with the same shape, metrics and kerning, or labels in the
// browser would come out other than on the desktop.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/render/font.h"

namespace {

using engine::Font;

// Loads the whole font and the cut one at the same size and compares them by metrics, by kerning
// and by baked pixels. The first two tests walk the list built here: 95 printable ASCII
// characters, 224 from U+00A0 to U+017F and 9 punctuation and currency signs, 328 in all, with the
// control codes from U+007F to U+009F left out. The last test draws a handful of them.
std::vector<char32_t> Carried() {
    std::vector<char32_t> out;
    for (char32_t c = 0x20; c <= 0x7E; ++c)
        out.push_back(c);
    for (char32_t c = 0xA0; c <= 0x17F; ++c)
        out.push_back(c);
    for (char32_t c : {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC})
        out.push_back(c);
    return out;
}

class UiFont : public ::testing::Test {
  protected:
    // Runs before each test, so each starts with fresh fonts. A skip or a failed ASSERT here keeps
    // the test body from running, which is why the bodies dereference both optionals unchecked.
    void SetUp() override {
#ifndef BEETLE_WEB_UI_FONT
        GTEST_SKIP() << "pyftsubset is missing (Debian's fonttools), so no cut-down font is made";
#else
        whole = Font::LoadDefault(Size);
        cut = Font::Load(BEETLE_WEB_UI_FONT, Size);
        ASSERT_TRUE(whole.has_value());
        ASSERT_TRUE(cut.has_value()) << BEETLE_WEB_UI_FONT;
#endif
    }
    static constexpr float Size = 96;
    std::optional<Font> whole, cut;
};

TEST_F(UiFont, CarriesEveryCharacterWithTheSameMetrics) {
    EXPECT_FLOAT_EQ(cut->ascent(), whole->ascent());
    EXPECT_FLOAT_EQ(cut->descent(), whole->descent());
    EXPECT_FLOAT_EQ(cut->lineHeight(), whole->lineHeight());
    for (const char32_t c : Carried()) {
        // Asks for the same answer from both fonts, not for a yes: a character the whole font
        // lacks passes if the cut one lacks it too.
        EXPECT_EQ(cut->Has(c), whole->Has(c)) << "U+" << std::hex << static_cast<unsigned>(c);
        const engine::Glyph& a = whole->Find(c);
        const engine::Glyph& b = cut->Find(c);
        EXPECT_EQ(b.codepoint, a.codepoint);
        EXPECT_FLOAT_EQ(b.advance, a.advance);
        EXPECT_EQ(b.bearingX, a.bearingX);
        EXPECT_EQ(b.bearingY, a.bearingY);
        EXPECT_EQ(b.width, a.width);
        EXPECT_EQ(b.height, a.height);
    }
}

TEST_F(UiFont, KernsEveryPairAsTheWholeFont) {
    const std::vector<char32_t> carried = Carried();
    int kerned = 0;
    for (const char32_t left : carried) {
        for (const char32_t right : carried) {
            const float a = whole->Kerning(whole->Find(left), whole->Find(right));
            const float b = cut->Kerning(cut->Find(left), cut->Find(right));
            // Stops at the first difference, as 328 characters make 107,584 ordered pairs that
            // could each report.
            ASSERT_FLOAT_EQ(b, a) << "U+" << std::hex << static_cast<unsigned>(left) << " U+"
                                  << static_cast<unsigned>(right);
            kerned += a != 0 ? 1 : 0;
        }
    }
    // Without this, two fonts that both gave 0 for every pair would pass the loop above.
    EXPECT_GT(kerned, 100) << "the font kerns pairs such as 'AV'";
}

TEST_F(UiFont, DrawsTheSameGlyphs) {
    for (const char32_t c : {U'A', U'g', U'?', U'ş', U'Ğ', U'€', U'…'}) {
        const engine::Glyph& a = whole->Find(c);
        const engine::Glyph& b = cut->Find(c);
        whole->Bake(a);
        cut->Bake(b);
        // The page is read after baking, and both glyphs must be on page 0 because that is the
        // only page compared below.
        ASSERT_EQ(a.page, 0);
        ASSERT_EQ(b.page, 0);
    }
    // Baked in the same order, the pages hold the same pixels.
    const engine::Pixmap pa = whole->PagePixels(0);
    const engine::Pixmap pb = cut->PagePixels(0);
    // The sizes are asserted first because the loops take their bounds from one page and index
    // both.
    ASSERT_EQ(pa.width(), pb.width());
    ASSERT_EQ(pa.height(), pb.height());
    for (int y = 0; y < pa.height(); ++y)
        for (int x = 0; x < pa.width(); ++x)
            ASSERT_EQ(pa.Row(y)[x].a, pb.Row(y)[x].a) << x << "," << y;
}

}  // namespace

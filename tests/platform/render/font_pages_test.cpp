// The font's pages: a glyph is baked only when text with it is laid out, and once; glyphs
// are packed without overlap, a page is added when one fills, nothing baked ever moves, and
// each change reaches the page's texture.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/render/font.h"
#include "platform/render/text_layout.h"

namespace {

using engine::Font;
using engine::Glyph;
using engine::LayoutText;
using engine::TextAlignment;

// The game's own size, so the packing is the one players get.
constexpr float PageTestSize = 96;
constexpr engine::Rect Box{0, 0, 2000, 200};

// A font of its own for each test, since laying text out changes its pages.
class FontPages : public ::testing::Test {
  protected:
    void SetUp() override {
        font = Font::LoadDefault(PageTestSize);
        ASSERT_TRUE(font) << "the UI font did not load from assets/fonts";
    }
    void Lay(const std::string& text) const {
        LayoutText(*font, text, PageTestSize, Box, TextAlignment::MiddleLeft);
    }
    std::optional<Font> font;
};

// Every character the font carries (the ranges it documents), as found.
std::vector<const Glyph*> Carried(const Font& font) {
    std::vector<const Glyph*> out;
    std::u32string all;
    for (char32_t c = 0x20; c <= 0x7E; ++c)
        all += c;
    for (char32_t c = 0xA0; c <= 0x17F; ++c)
        all += c;
    all += U"\u2013\u2014\u2018\u2019\u201C\u201D\u2022\u2026\u20AC";
    for (char32_t c : all)
        if (font.Has(c)) out.push_back(&font.Find(c));
    return out;
}

TEST_F(FontPages, ALoadedFontHasBakedNothingAndMeasuringBakesNothing) {
    EXPECT_EQ(font->pageCount(), 0);
    EXPECT_EQ(font->Find(U'L').page, -1);
    EXPECT_GT(engine::MeasureText(*font, "Level 1", PageTestSize).x, 0.0f);
    EXPECT_EQ(font->pageCount(), 0);
}

TEST_F(FontPages, LayingTextOutBakesItsGlyphsOnce) {
    Lay("30");
    ASSERT_EQ(font->pageCount(), 1);
    const Glyph& three = font->Find(U'3');
    const Glyph& zero = font->Find(U'0');
    EXPECT_EQ(three.page, 0);
    EXPECT_EQ(zero.page, 0);
    EXPECT_EQ(font->Find(U'L').page, -1) << "a glyph not laid out is not baked";
    const int x = three.atlasX, y = three.atlasY;
    const auto version = font->PageTexture(0)->version();

    Lay("30 03");
    EXPECT_EQ(font->PageTexture(0)->version(), version) << "nothing new: the page is unchanged";
    EXPECT_EQ(three.atlasX, x);
    EXPECT_EQ(three.atlasY, y);
    EXPECT_EQ(font->Find(U' ').page, -1) << "a space has no ink to bake";

    Lay("Level 1");
    EXPECT_NE(font->PageTexture(0)->version(), version);
    EXPECT_EQ(font->Find(U'L').page, 0);
}

TEST_F(FontPages, EveryGlyphFitsWithoutOverlapAndWhatWasBakedStaysPut) {
    Lay("A");
    const Glyph& a = font->Find(U'A');
    const int ax = a.atlasX, ay = a.atlasY, apage = a.page;
    const std::vector<const Glyph*> glyphs = Carried(*font);
    for (const Glyph* g : glyphs)
        font->Bake(*g);
    EXPECT_GT(font->pageCount(), 1) << "the whole set at this size spills over one page";
    EXPECT_EQ(a.page, apage);
    EXPECT_EQ(a.atlasX, ax);
    EXPECT_EQ(a.atlasY, ay);

    const int side = font->pageSide();
    std::vector<const Glyph*> inked;
    for (const Glyph* g : glyphs) {
        if (g->width == 0 || g->height == 0) continue;
        ASSERT_GE(g->page, 0) << "U+" << std::hex << unsigned(g->codepoint);
        EXPECT_GE(g->atlasX, 2);
        EXPECT_GE(g->atlasY, 2);
        EXPECT_LE(g->atlasX + g->width + 2, side);
        EXPECT_LE(g->atlasY + g->height + 2, side);
        inked.push_back(g);
    }
    // With the 2-pixel gaps counted, no two boxes in a page meet.
    for (std::size_t i = 0; i < inked.size(); ++i)
        for (std::size_t j = i + 1; j < inked.size(); ++j) {
            const Glyph& p = *inked[i];
            const Glyph& q = *inked[j];
            if (p.page != q.page) continue;
            const bool apart =
                p.atlasX + p.width + 2 <= q.atlasX || q.atlasX + q.width + 2 <= p.atlasX ||
                p.atlasY + p.height + 2 <= q.atlasY || q.atlasY + q.height + 2 <= p.atlasY;
            EXPECT_TRUE(apart) << "U+" << std::hex << unsigned(p.codepoint) << " and U+"
                               << unsigned(q.codepoint);
        }
}

TEST_F(FontPages, APageTextureMakesThePagePixelsAndStaysTheSameTexture) {
    Lay("x3");
    const auto& texture = font->PageTexture(0);
    EXPECT_EQ(texture.get(), font->PageTexture(0).get());
    const auto made = texture->MakePixels();
    ASSERT_TRUE(made);
    const engine::Pixmap page = font->PagePixels(0);
    ASSERT_EQ(made->width(), font->pageSide());
    EXPECT_EQ(made->pixels(), page.pixels());
    // The laid-out glyph shows in what the texture makes.
    const Glyph& x = font->Find(U'x');
    int covered = 0;
    for (int yy = x.atlasY; yy < x.atlasY + x.height; ++yy)
        for (int xx = x.atlasX; xx < x.atlasX + x.width; ++xx)
            covered += made->At(xx, yy).a > 128;
    EXPECT_GT(covered, 0);
}

}  // namespace

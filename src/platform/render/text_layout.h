// Lays UTF-8 text out with a Font: the quads to draw inside a rect at a size and one of the
// nine alignments (baking the glyphs they show into the font's pages), and the text's measured
// size. Kerning only: no shaping, no right-to-left, no hyphenation; it draws and uploads nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/font.h"
#include "platform/ui/text.h"

namespace engine {

struct GlyphQuad {
    Rect rect;               // screen pixels, y up: rect.y is the bottom edge
    Vec2 uvTopLeft;          // uv in the glyph's font page, 0..1, v growing down its rows,
    Vec2 uvBottomRight;      // so uvTopLeft belongs at the rect's top-left corner
    int page = 0;            // the font page (Font::PageTexture) the uvs are in
    char32_t codepoint = 0;  // the glyph drawn: '?' where the font lacks the character
};

struct LaidOutText {
    std::vector<GlyphQuad> quads;  // in reading order; spaces have none
    Vec2 size;                     // the widest line's advance width, and the lines' height
    int lineCount = 0;
};

// Malformed input (stray or missing continuation bytes, overlong forms, surrogates, values past
// U+10FFFF, 5- and 6-byte forms) becomes U+FFFD, one per bad sequence; it never reads past the
// end.
std::u32string DecodeUtf8(std::string_view utf8);

// `size` is the em height in pixels (the label's font size times the canvas scale); the font's
// glyphs are scaled to it from the size they are baked at. '\n' starts a new line; with `wrap`,
// lines also break at spaces to fit the rect's width (a word wider than the rect stays whole and
// overflows).
LaidOutText LayoutText(const Font& font, std::string_view utf8, float size, Rect rect,
                       TextAlignment alignment, bool wrap = false);

// The size LayoutText reports, without wrapping, making quads or baking glyphs.
Vec2 MeasureText(const Font& font, std::string_view utf8, float size);

}  // namespace engine

/*
 * Turns UTF-8 into placed glyph quads, or only into a measured size. Both entry points share the
 * same steps: decode, clean, split into lines, then measure each line in baked pixels and scale
 * the total to screen pixels. Layout goes on to place the block by its alignment and walk each
 * line with a pen. That pen repeats the kerning and advance sums used for measuring, so the two
 * loops must change together or aligned lines drift.
 */
#include "platform/render/text_layout.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr char32_t Replacement = 0xFFFD;

bool IsContinuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

// Pen advance of one line in baked pixels, kerning included.
float LineWidth(const Font& font, std::u32string_view line) {
    float width = 0;
    const Glyph* previous = nullptr;
    for (char32_t c : line) {
        const Glyph& g = font.Find(c);
        if (previous) width += font.Kerning(*previous, g);
        width += g.advance;
        // Held across the next Find, so the glyphs a font hands out must stay valid while others
        // are looked up.
        previous = &g;
    }
    return width;
}

// Tabs read as spaces and carriage returns vanish, so Windows line ends and pasted text behave.
std::u32string Clean(std::u32string text) {
    std::replace(text.begin(), text.end(), U'\t', U' ');
    std::erase(text, U'\r');
    return text;
}

// Greedy: as many words as fit within `maxWidth` (baked pixels), the breaking space dropped.
void WrapParagraph(const Font& font, std::u32string_view paragraph, float maxWidth,
                   std::vector<std::u32string>& lines) {
    std::u32string line;
    std::size_t start = 0;
    // Runs once more when the paragraph ends in a space: the empty word after it keeps that space
    // on a line where it fits.
    while (start <= paragraph.size()) {
        std::size_t end = paragraph.find(U' ', start);
        if (end == std::u32string_view::npos) end = paragraph.size();
        const std::u32string_view word = paragraph.substr(start, end - start);
        // An empty line takes the word without a space before it, so spaces that open a paragraph
        // are dropped, while double spaces inside a line stay.
        std::u32string candidate =
            line.empty() ? std::u32string(word) : line + U' ' + std::u32string(word);
        // With a limit of 50, if "aa bb" measures 45 and "aa bb cc" 70, "aa bb" is pushed and "cc"
        // opens the next line. The test for an empty line lets an overlong word through without
        // pushing a blank line first.
        if (!line.empty() && LineWidth(font, candidate) > maxWidth) {
            lines.push_back(std::move(line));
            line = std::u32string(word);
        } else {
            line = std::move(candidate);
        }
        start = end + 1;
    }
    // Pushed even when empty, so a blank paragraph keeps its line.
    lines.push_back(std::move(line));
}

std::vector<std::u32string> SplitLines(const Font& font, std::u32string_view text, bool wrap,
                                       float maxWidth) {
    std::vector<std::u32string> lines;
    std::size_t start = 0;
    // Leaves only after handling a paragraph, so empty text gives one line and "a\n" gives two.
    // Break counts on there being at least one.
    while (true) {
        const std::size_t end = text.find(U'\n', start);
        const std::u32string_view paragraph =
            text.substr(start, end == std::u32string_view::npos ? end : end - start);
        if (wrap)
            WrapParagraph(font, paragraph, maxWidth, lines);
        else
            lines.emplace_back(paragraph);
        if (end == std::u32string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

// 0 left, 0.5 centre, 1 right; likewise 1 upper, 0.5 middle, 0 lower.
float HorizontalFraction(TextAlignment a) {
    switch (a) {
        case TextAlignment::UpperLeft:
        case TextAlignment::MiddleLeft:
        case TextAlignment::LowerLeft:
            return 0.0f;
        case TextAlignment::UpperCenter:
        case TextAlignment::MiddleCenter:
        case TextAlignment::LowerCenter:
            return 0.5f;
        case TextAlignment::UpperRight:
        case TextAlignment::MiddleRight:
        case TextAlignment::LowerRight:
            return 1.0f;
    }
    // Reached only by a value outside the nine cases, which is then centred.
    return 0.5f;
}

float VerticalFraction(TextAlignment a) {
    switch (a) {
        case TextAlignment::UpperLeft:
        case TextAlignment::UpperCenter:
        case TextAlignment::UpperRight:
            return 1.0f;
        case TextAlignment::MiddleLeft:
        case TextAlignment::MiddleCenter:
        case TextAlignment::MiddleRight:
            return 0.5f;
        case TextAlignment::LowerLeft:
        case TextAlignment::LowerCenter:
        case TextAlignment::LowerRight:
            return 0.0f;
    }
    return 0.5f;
}

// The two vectors run in step: widths[n] belongs to text[n]. Widths must be multiplied by the
// scale before they are set against the size.
struct Lines {
    std::vector<std::u32string> text;
    std::vector<float> widths;  // baked pixels
    Vec2 size;                  // screen pixels
};

Lines Break(const Font& font, std::string_view utf8, float scale, bool wrap, float maxWidth) {
    Lines lines;
    const std::u32string text = Clean(DecodeUtf8(utf8));
    // Lines are measured in baked pixels, so the limit is brought to the same unit: 200 screen
    // pixels at scale 0.5 allow 400 baked ones.
    lines.text = SplitLines(font, text, wrap, maxWidth / scale);
    float widest = 0;
    for (const auto& line : lines.text) {
        lines.widths.push_back(LineWidth(font, line));
        widest = std::max(widest, lines.widths.back());
    }
    // With ascent 30, descent -8 and line height 40, three lines take 38 + 2 * 40 = 118 baked
    // pixels. The unsigned subtraction cannot wrap, as there is at least one line.
    const float height =
        font.ascent() - font.descent() + float(lines.text.size() - 1) * font.lineHeight();
    lines.size = Vec2{widest, height} * scale;
    return lines;
}

// NaN fails the first test and infinity the second. Both callers then return an empty result
// before dividing by the font's pixel size.
bool UsableSize(float size) {
    return size > 0 && std::isfinite(size);
}

}  // namespace

std::u32string DecodeUtf8(std::string_view utf8) {
    std::u32string out;
    // Each byte yields at most one code point, so the output never outgrows this.
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        }
        std::size_t length = 0;
        // The lowest value that needs this many bytes; anything below it is an overlong form, as
        // C0 80 is, which decodes to 0.
        char32_t cp = 0, smallest = 0;
        if ((lead & 0xE0) == 0xC0) {
            length = 2, cp = lead & 0x1F, smallest = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, cp = lead & 0x0F, smallest = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, cp = lead & 0x07, smallest = 0x10000;
        } else {  // a stray continuation byte, or a 5- or 6-byte lead
            out.push_back(Replacement);
            ++i;
            continue;
        }
        std::size_t taken = 1;
        while (taken < length && i + taken < utf8.size() &&
               IsContinuation(static_cast<unsigned char>(utf8[i + taken]))) {
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + taken]) & 0x3F);
            ++taken;
        }
        // Skips only the bytes taken, so the one that broke a sequence is read again as a lead: E2
        // 82 41 gives U+FFFD and then 'A'.
        i += taken;
        const bool valid =
            taken == length && cp >= smallest && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
        out.push_back(valid ? cp : Replacement);
    }
    return out;
}

Vec2 MeasureText(const Font& font, std::string_view utf8, float size) {
    if (!UsableSize(size)) return {};
    return Break(font, utf8, size / font.pixelSize(), false, 0).size;
}

LaidOutText LayoutText(const Font& font, std::string_view utf8, float size, Rect rect,
                       TextAlignment alignment, bool wrap) {
    LaidOutText out;
    if (!UsableSize(size)) return out;
    const float scale = size / font.pixelSize();
    const Lines lines = Break(font, utf8, scale, wrap, rect.width);
    out.size = lines.size;
    out.lineCount = int(lines.text.size());

    const float side = float(font.pageSide());
    // With y up, the text's top meets the rect's top for upper alignments, and its bottom meets
    // the rect's bottom for lower ones. In between, a rect at y 100 and 60 high with text 20 high
    // gives 130 + 10 = 140, so the text spans 120 to 140.
    const float blockTop = rect.y + rect.height * VerticalFraction(alignment) +
                           lines.size.y * (1.0f - VerticalFraction(alignment));
    const float across = HorizontalFraction(alignment);
    for (std::size_t n = 0; n < lines.text.size(); ++n) {
        // Whole pixels for each line's origin keep glyph edges crisp at the baked size.
        const float baseline =
            std::round(blockTop - (font.ascent() + float(n) * font.lineHeight()) * scale);
        float pen = std::round(rect.x + (rect.width - lines.widths[n] * scale) * across);
        const Glyph* previous = nullptr;
        for (char32_t c : lines.text[n]) {
            const Glyph& g = font.Find(c);
            if (previous) pen += font.Kerning(*previous, g) * scale;
            // A glyph without a bitmap, such as a space, is neither baked nor given a quad, yet
            // still moves the pen below.
            if (g.width > 0 && g.height > 0) {
                font.Bake(g);
                GlyphQuad q;
                const float top = baseline + float(g.bearingY) * scale;
                q.rect = {pen + float(g.bearingX) * scale, top - float(g.height) * scale,
                          float(g.width) * scale, float(g.height) * scale};
                q.uvTopLeft = {float(g.atlasX) / side, float(g.atlasY) / side};
                q.uvBottomRight = {float(g.atlasX + g.width) / side,
                                   float(g.atlasY + g.height) / side};
                q.page = g.page;
                q.codepoint = g.codepoint;
                out.quads.push_back(q);
            }
            pen += g.advance * scale;
            previous = &g;
        }
    }
    return out;
}

}  // namespace engine

// A TrueType font at one pixel size: each glyph's metrics, the font's kerning, and pages of
// white glyphs with coverage in alpha, ready for a texture upload. A glyph's bitmap is baked
// into a page the first time text with it is laid out, so the pages hold only the glyphs in
// use. It lays no text out (text_layout.h does) and draws nothing itself.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/file_bytes.h"
#include "platform/render/pixmap.h"
#include "platform/render/texture.h"

namespace engine {

// Pixels at the baked size; y grows up from the baseline, as on screen.
struct Glyph {
    char32_t codepoint = 0;
    float advance = 0;  // how far the pen moves after this glyph
    int bearingX = 0;   // from the pen to the bitmap's left edge
    int bearingY = 0;   // from the baseline up to the bitmap's top edge
    int width = 0;      // bitmap size, the same in its page and at the baked size
    int height = 0;
    int page = -1;   // the page holding the bitmap; -1 until it is baked (Font::Bake)
    int atlasX = 0;  // the bitmap's top-left pixel in its page (row 0 at the top)
    int atlasY = 0;
    int fontIndex = 0;  // the font's own glyph number, for kerning
};

class Font {
  public:
    // The game's UI font, as shipped in assets/fonts.
    static constexpr std::string_view DefaultFile = "DejaVuSans-Bold.ttf";
    // The size the runners bake labels at: the biggest the game asks for at the reference
    // resolution (times the screen's picture density where the runner scales pictures), so
    // glyphs are baked no bigger than they show and are never shrunk much.
    static constexpr float BakeSize = 96;

    // `pixelSize` is the em height in pixels, as UI font sizes mean it. Empty when the file is
    // missing or not a font. Carries printable ASCII, Latin-1, Latin Extended-A and a few
    // typographic marks (dashes, quotes, ellipsis, euro); bakes none of them yet.
    static std::optional<Font> Load(const std::string& path, float pixelSize);
    static std::optional<Font> FromBytes(std::vector<unsigned char> ttf, float pixelSize);
    // Finds DefaultFile (see FindAsset) and loads it.
    static std::optional<Font> LoadDefault(float pixelSize);

    Font(Font&&) noexcept;
    Font& operator=(Font&&) noexcept;
    ~Font();

    float pixelSize() const;
    float ascent() const;      // above the baseline, positive
    float descent() const;     // below the baseline, negative
    float lineHeight() const;  // baseline to baseline

    bool Has(char32_t codepoint) const;
    // The glyph, or '?' when the font lacks it: its metrics, and where its bitmap is once baked.
    const Glyph& Find(char32_t codepoint) const;
    // Bakes the glyph's bitmap into a page unless it is there already (a glyph without ink
    // needs none). `glyph` must come from Find; afterwards its page and place are set. Pages
    // fill in order and never move a glyph, so what was laid out before stays valid.
    void Bake(const Glyph& glyph) const;

    // Pages are square, a power of two on a side, with 2 clear pixels around each glyph.
    int pageSide() const;
    int pageCount() const;
    // The page as a texture: the same one while the font lives, its version moving on with
    // every glyph baked into it.
    const std::shared_ptr<const Texture>& PageTexture(int page) const;
    // The page's pixels as it would be uploaded now: white, coverage in alpha.
    Pixmap PagePixels(int page) const;
    // Pen adjustment between two neighbours, in pixels at the baked size (usually <= 0).
    float Kerning(const Glyph& left, const Glyph& right) const;

  private:
    struct Data;
    explicit Font(std::unique_ptr<Data> data);
    static std::optional<Font> FromFile(FileBytes ttf, float pixelSize);
    // Baking writes into it; nothing else changes after loading.
    std::unique_ptr<Data> data_;
};

// A file under assets/: next to the executable (assets/ or ../assets/), in the working folder,
// then in the source tree the build came from. Empty when none exists.
std::string FindAsset(std::string_view relativePath);

}  // namespace engine

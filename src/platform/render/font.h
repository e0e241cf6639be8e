// A TrueType font baked at one pixel size into an atlas of white glyphs with coverage in alpha,
// with each glyph's metrics and the font's kerning, ready for a texture upload.
// It lays no text out (text_layout.h does) and draws nothing itself.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/pixmap.h"

namespace engine {

// Pixels at the baked size; y grows up from the baseline, as on screen.
struct Glyph {
    char32_t codepoint = 0;
    float advance = 0;  // how far the pen moves after this glyph
    int bearingX = 0;   // from the pen to the bitmap's left edge
    int bearingY = 0;   // from the baseline up to the bitmap's top edge
    int width = 0;      // bitmap size, the same in the atlas and at the baked size
    int height = 0;
    int atlasX = 0;  // the bitmap's top-left pixel in the atlas (row 0 at the top)
    int atlasY = 0;
    int fontIndex = 0;  // the font's own glyph number, for kerning
};

class Font {
  public:
    // The game's UI font, as shipped in assets/fonts.
    static constexpr std::string_view DefaultFile = "DejaVuSans-Bold.ttf";

    // `pixelSize` is the em height in pixels, as UI font sizes mean it. Empty when the file is
    // missing or not a font. Bakes printable ASCII, Latin-1, Latin Extended-A and a few
    // typographic marks (dashes, quotes, ellipsis, euro).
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

    const Pixmap& atlas() const;
    bool Has(char32_t codepoint) const;
    // The glyph, or '?' when the font or the atlas lacks it.
    const Glyph& Find(char32_t codepoint) const;
    // Pen adjustment between two neighbours, in pixels at the baked size (usually <= 0).
    float Kerning(const Glyph& left, const Glyph& right) const;

  private:
    struct Data;
    explicit Font(std::unique_ptr<const Data> data);
    std::unique_ptr<const Data> data_;
};

// A file under assets/: next to the executable (assets/ or ../assets/), in the working folder,
// then in the source tree the build came from. Empty when none exists.
std::string FindAsset(std::string_view relativePath);

}  // namespace engine

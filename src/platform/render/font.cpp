#include "platform/render/font.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <system_error>

// stb's own code trips our warnings; they are switched off for its include only.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wunused-function"
#pragma clang diagnostic ignored "-Wsign-compare"
#pragma clang diagnostic ignored "-Wunused-parameter"
#pragma clang diagnostic ignored "-Wimplicit-fallthrough"
#pragma clang diagnostic ignored "-Wmissing-field-initializers"
#elif defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#define STBTT_STATIC  // file-local, so no other library's copy can clash
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
#if defined(__clang__)
#pragma clang diagnostic pop
#elif defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace engine {

struct Font::Data {
    std::vector<unsigned char> ttf;  // stbtt_fontinfo points into this
    stbtt_fontinfo info{};
    float pixelSize = 0, scale = 0;
    float ascent = 0, descent = 0, lineHeight = 0;
    std::vector<Glyph> glyphs;  // sorted by codepoint
    Glyph fallback;
    Pixmap atlas;
};

namespace {

// Transparent gap around each glyph, so linear filtering never reaches a neighbour.
constexpr int Padding = 2;

std::vector<char32_t> BakedCodepoints() {
    std::vector<char32_t> out;
    for (char32_t c = 0x20; c <= 0x7E; ++c)
        out.push_back(c);
    for (char32_t c = 0xA0; c <= 0x17F; ++c)
        out.push_back(c);  // Latin-1, Latin Extended-A
    for (char32_t c : {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC})
        out.push_back(c);
    return out;
}

const Glyph* FindIn(const std::vector<Glyph>& glyphs, char32_t codepoint) {
    const auto it = std::lower_bound(glyphs.begin(), glyphs.end(), codepoint,
                                     [](const Glyph& g, char32_t c) { return g.codepoint < c; });
    return it != glyphs.end() && it->codepoint == codepoint ? &*it : nullptr;
}

int NextPowerOfTwo(int n) {
    int p = 1;
    while (p < n)
        p *= 2;
    return p;
}

// Shelves of glyphs, tallest first; the atlas is square-ish with power-of-two sides, which
// GLES2 needs for mipmaps and wrap modes.
Pixmap PackAndRender(const stbtt_fontinfo& info, float scale, std::vector<Glyph>& glyphs) {
    long area = 0;
    for (const Glyph& g : glyphs)
        area += long(g.width + Padding) * (g.height + Padding);
    const int width = NextPowerOfTwo(std::max(64, int(std::sqrt(double(area) * 1.2))));

    std::vector<std::size_t> order(glyphs.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return glyphs[a].height > glyphs[b].height;
    });
    int x = Padding, y = Padding, shelf = 0;
    for (std::size_t i : order) {
        Glyph& g = glyphs[i];
        if (g.width == 0 || g.height == 0) continue;
        if (x + g.width + Padding > width) {
            x = Padding;
            y += shelf + Padding;
            shelf = 0;
        }
        g.atlasX = x;
        g.atlasY = y;
        x += g.width + Padding;
        shelf = std::max(shelf, g.height);
    }
    Pixmap atlas(width, NextPowerOfTwo(y + shelf + Padding));

    std::vector<unsigned char> coverage;
    for (const Glyph& g : glyphs) {
        if (g.width == 0 || g.height == 0) continue;
        coverage.assign(std::size_t(g.width) * g.height, 0);
        stbtt_MakeGlyphBitmap(&info, coverage.data(), g.width, g.height, g.width, scale, scale,
                              g.fontIndex);
        for (int row = 0; row < g.height; ++row) {
            Rgba* out = atlas.Row(g.atlasY + row) + g.atlasX;
            const unsigned char* in = coverage.data() + std::size_t(row) * g.width;
            for (int col = 0; col < g.width; ++col)
                out[col] = {255, 255, 255, in[col]};
        }
    }
    return atlas;
}

}  // namespace

Font::Font(std::unique_ptr<const Data> data) : data_(std::move(data)) {}
Font::Font(Font&&) noexcept = default;
Font& Font::operator=(Font&&) noexcept = default;
Font::~Font() = default;

std::optional<Font> Font::Load(const std::string& path, float pixelSize) {
    if (!(pixelSize > 0)) return std::nullopt;
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) return std::nullopt;
    const std::streamoff length = file.tellg();
    if (length <= 0) return std::nullopt;
    std::vector<unsigned char> bytes(static_cast<std::size_t>(length));
    file.seekg(0);
    if (!file.read(reinterpret_cast<char*>(bytes.data()), length)) return std::nullopt;
    return FromBytes(std::move(bytes), pixelSize);
}

std::optional<Font> Font::LoadDefault(float pixelSize) {
    const std::string path = FindAsset(std::string("fonts/") + std::string(DefaultFile));
    if (path.empty()) return std::nullopt;
    return Load(path, pixelSize);
}

std::optional<Font> Font::FromBytes(std::vector<unsigned char> ttf, float pixelSize) {
    if (ttf.size() < 12 || !(pixelSize > 0) || pixelSize > 1024) return std::nullopt;
    auto data = std::make_unique<Data>();
    data->ttf = std::move(ttf);
    const int offset = stbtt_GetFontOffsetForIndex(data->ttf.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&data->info, data->ttf.data(), offset)) return std::nullopt;
    const stbtt_fontinfo& info = data->info;

    data->pixelSize = pixelSize;
    data->scale = stbtt_ScaleForMappingEmToPixels(&info, pixelSize);
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    data->ascent = ascent * data->scale;
    data->descent = descent * data->scale;
    data->lineHeight = (ascent - descent + lineGap) * data->scale;

    for (char32_t c : BakedCodepoints()) {
        const int index = stbtt_FindGlyphIndex(&info, int(c));
        if (index == 0) continue;  // the font lacks it; Find falls back
        Glyph g;
        g.codepoint = c;
        g.fontIndex = index;
        int advance = 0, lsb = 0;
        stbtt_GetGlyphHMetrics(&info, index, &advance, &lsb);
        g.advance = advance * data->scale;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetGlyphBitmapBox(&info, index, data->scale, data->scale, &x0, &y0, &x1, &y1);
        g.bearingX = x0;
        g.bearingY = -y0;
        g.width = std::max(0, x1 - x0);
        g.height = std::max(0, y1 - y0);
        data->glyphs.push_back(g);
    }
    data->atlas = PackAndRender(info, data->scale, data->glyphs);

    const Glyph* question = FindIn(data->glyphs, U'?');
    if (!question) return std::nullopt;  // nothing to fall back to
    data->fallback = *question;
    return Font(std::move(data));
}

float Font::pixelSize() const {
    return data_->pixelSize;
}
float Font::ascent() const {
    return data_->ascent;
}
float Font::descent() const {
    return data_->descent;
}
float Font::lineHeight() const {
    return data_->lineHeight;
}
const Pixmap& Font::atlas() const {
    return data_->atlas;
}

bool Font::Has(char32_t codepoint) const {
    return Find(codepoint).codepoint == codepoint;
}

const Glyph& Font::Find(char32_t codepoint) const {
    const Glyph* glyph = FindIn(data_->glyphs, codepoint);
    return glyph ? *glyph : data_->fallback;
}

float Font::Kerning(const Glyph& left, const Glyph& right) const {
    return stbtt_GetGlyphKernAdvance(&data_->info, left.fontIndex, right.fontIndex) * data_->scale;
}

std::string FindAsset(std::string_view relativePath) {
    namespace fs = std::filesystem;
    std::vector<fs::path> roots;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);  // absent in the browser
    if (!ec) {
        roots.push_back(exe.parent_path() / "assets");
        roots.push_back(exe.parent_path().parent_path() / "assets");
    }
    roots.push_back("assets");
#ifdef BEETLE_SOURCE_ASSETS_DIR
    roots.push_back(BEETLE_SOURCE_ASSETS_DIR);
#endif
    for (const fs::path& root : roots) {
        const fs::path candidate = root / fs::path(relativePath);
        if (fs::is_regular_file(candidate, ec)) return candidate.string();
    }
    return {};
}

}  // namespace engine

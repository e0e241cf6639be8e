/*
 * Loads a TrueType font at one pixel size and packs its glyphs into texture pages as they are
 * asked for. FromFile measures each carried glyph but draws none; Bake later gives a glyph its
 * place, renders its coverage and marks the page's texture as changed. Both the texture and
 * PagePixels expand that coverage to full pixels on demand. Glyphs stay sorted by codepoint for
 * the binary search in Find, which hands back the '?' for characters the font lacks. FindAsset
 * looks a file up in a fixed order of asset folders.
 */
#include "platform/render/font.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <system_error>

#include "platform/core/file_bytes.h"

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

namespace {

// Transparent gap around each glyph, so linear filtering never reaches a neighbour.
constexpr int Padding = 2;
// A dozen glyphs at the size the game bakes: a new page when one fills, rather than room
// for glyphs that never show.
constexpr int MinPageSide = 256;

// The list must stay in ascending order: FromFile stores glyphs in this order without sorting, and
// FindIn searches them by halves.
std::vector<char32_t> CarriedCodepoints() {
    std::vector<char32_t> out;
    for (char32_t c = 0x20; c <= 0x7E; ++c)
        out.push_back(c);
    for (char32_t c = 0xA0; c <= 0x17F; ++c)
        out.push_back(c);  // Latin-1, Latin Extended-A
    for (char32_t c : {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC})
        out.push_back(c);
    return out;
}

int NextPowerOfTwo(int n) {
    int p = 1;
    while (p < n)
        p *= 2;
    return p;
}

}  // namespace

struct Font::Data {
    FileBytes ttf{std::vector<unsigned char>{}};  // stbtt_fontinfo points into this
    stbtt_fontinfo info{};
    float pixelSize = 0, scale = 0;
    float ascent = 0, descent = 0, lineHeight = 0;
    std::vector<Glyph> glyphs;  // sorted by codepoint
    std::size_t fallback = 0;   // the '?'
    int pageSide = MinPageSide;

    // A page's glyph bitmaps: shared with the page's texture, which reads them when a device
    // uploads it.
    struct Bitmaps {
        int side = 0;
        std::vector<unsigned char> coverage;  // one byte a pixel, row 0 at the top
        struct Box {
            int x, y, w, h;
        };
        std::vector<Box> boxes;  // where glyphs are

        // White glyph boxes with coverage in alpha; clear black between them.
        Pixmap Expand() const {
            Pixmap out(side, side);
            for (const Box& b : boxes)
                for (int y = b.y; y < b.y + b.h; ++y) {
                    Rgba* row = out.Row(y) + b.x;
                    const unsigned char* in =
                        coverage.data() + std::size_t(y) * std::size_t(side) + std::size_t(b.x);
                    for (int x = 0; x < b.w; ++x)
                        row[x] = {255, 255, 255, in[x]};
                }
            return out;
        }
    };

    // A row of glyphs in a page, as tall as the first glyph that opened it.
    struct Shelf {
        int y = 0, height = 0, x = Padding;
    };

    struct Page {
        std::shared_ptr<Bitmaps> bitmaps;
        std::vector<Shelf> shelves;
        int bottom = Padding;  // where the next shelf would start
        std::shared_ptr<Texture> texture;
        std::shared_ptr<const Texture> view;  // the same texture, as drawing takes it
    };
    std::vector<Page> pages;

    Page& NewPage() {
        Page page;
        page.bitmaps = std::make_shared<Bitmaps>();
        page.bitmaps->side = pageSide;
        page.bitmaps->coverage.assign(std::size_t(pageSide) * std::size_t(pageSide), 0);
        // The lambda holds the bitmaps rather than the page, so it stays valid when `pages` grows
        // and moves its elements. It expands them when called, so glyphs baked up to that moment
        // are included.
        page.texture =
            std::make_shared<Texture>([bitmaps = std::shared_ptr<const Bitmaps>(page.bitmaps)] {
                return std::make_shared<const Pixmap>(bitmaps->Expand());
            });
        page.view = page.texture;
        pages.push_back(std::move(page));
        return pages.back();
    }

    // A place for a w x h bitmap in `page`, or false when it is full.
    bool Place(Page& page, int w, int h, int& x, int& y) const {
        Shelf* best = nullptr;
        // Takes the lowest shelf that is tall enough and has room, to waste little height: with
        // shelves of 20 and 30, a glyph 18 high goes into the 20.
        for (Shelf& shelf : page.shelves)
            if (shelf.height >= h && shelf.x + w + Padding <= pageSide &&
                (!best || shelf.height < best->height))
                best = &shelf;
        if (!best) {
            // With a side of 256, shelves 100 high open at 2 and 104; a third at 206 would need
            // 308. The width goes unchecked because FromFile makes a page wider than any glyph.
            if (page.bottom + h + Padding > pageSide) return false;
            page.shelves.push_back({page.bottom, h, Padding});
            page.bottom += h + Padding;
            best = &page.shelves.back();
        }
        x = best->x;
        y = best->y;
        best->x += w + Padding;
        return true;
    }

    void Bake(Glyph& g) {
        // A `page` of 0 or more means the glyph is already placed. One without pixels, such as a
        // space, gets no page.
        if (g.page >= 0 || g.width == 0 || g.height == 0) return;
        int x = 0, y = 0;
        // Tries the newest page alone; earlier ones are not returned to.
        if (pages.empty() || !Place(pages.back(), g.width, g.height, x, y))
            Place(NewPage(), g.width, g.height, x, y);  // a fresh page fits any glyph
        Page& page = pages.back();
        unsigned char* at =
            page.bitmaps->coverage.data() + std::size_t(y) * std::size_t(pageSide) + std::size_t(x);
        stbtt_MakeGlyphBitmap(&info, at, g.width, g.height, pageSide, scale, scale, g.fontIndex);
        page.bitmaps->boxes.push_back({x, y, g.width, g.height});
        g.page = int(pages.size()) - 1;
        g.atlasX = x;
        g.atlasY = y;
        // Comes after the pixels and the box are in place, so a picture expanded from then on
        // holds the new glyph.
        page.texture->Changed();
    }
};

namespace {

const Glyph* FindIn(const std::vector<Glyph>& glyphs, char32_t codepoint) {
    const auto it = std::lower_bound(glyphs.begin(), glyphs.end(), codepoint,
                                     [](const Glyph& g, char32_t c) { return g.codepoint < c; });
    return it != glyphs.end() && it->codepoint == codepoint ? &*it : nullptr;
}

}  // namespace

Font::Font(std::unique_ptr<Data> data) : data_(std::move(data)) {}
Font::Font(Font&&) noexcept = default;
Font& Font::operator=(Font&&) noexcept = default;
Font::~Font() = default;

std::optional<Font> Font::Load(const std::string& path, float pixelSize) {
    if (!(pixelSize > 0)) return std::nullopt;
    std::optional<FileBytes> bytes = FileBytes::Open(path);
    if (!bytes) return std::nullopt;
    return FromFile(std::move(*bytes), pixelSize);
}

std::optional<Font> Font::LoadDefault(float pixelSize) {
    const std::string path = FindAsset(std::string("fonts/") + std::string(DefaultFile));
    if (path.empty()) return std::nullopt;
    return Load(path, pixelSize);
}

std::optional<Font> Font::FromBytes(std::vector<unsigned char> ttf, float pixelSize) {
    return FromFile(FileBytes(std::move(ttf)), pixelSize);
}

std::optional<Font> Font::FromFile(FileBytes ttf, float pixelSize) {
    // The upper limit on the size also bounds how large a page can become. Negating the comparison
    // refuses NaN too.
    if (ttf.size() < 12 || !(pixelSize > 0) || pixelSize > 1024) return std::nullopt;
    auto data = std::make_unique<Data>();
    // The bytes move in before stb reads them, since `info` keeps pointers into them. `Data` then
    // stays put on the heap; moving a Font moves the pointer.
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
    // Descent is negative below the baseline, so subtracting it adds: 800, -200 and a gap of 100
    // give 1100 font units.
    data->lineHeight = (ascent - descent + lineGap) * data->scale;

    int largest = 0;
    for (char32_t c : CarriedCodepoints()) {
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
        // Box y grows down from the baseline, so a top of -20 means 20 pixels above it; with a
        // bottom of 4 the height is 24.
        g.bearingY = -y0;
        g.width = std::max(0, x1 - x0);
        g.height = std::max(0, y1 - y0);
        largest = std::max({largest, g.width, g.height});
        data->glyphs.push_back(g);
    }
    // Room for the largest glyph with padding on both sides, which Bake relies on when it places
    // into a new page without a check. A largest side of 300 needs 304 and gives 512.
    data->pageSide = std::max(MinPageSide, NextPowerOfTwo(largest + 2 * Padding));

    const Glyph* question = FindIn(data->glyphs, U'?');
    if (!question) return std::nullopt;  // nothing to fall back to
    data->fallback = std::size_t(question - data->glyphs.data());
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
int Font::pageSide() const {
    return data_->pageSide;
}
int Font::pageCount() const {
    return int(data_->pages.size());
}
// The reference points into `pages`, so copy the pointer to keep it past a Bake, which may add a
// page. A number outside the pages makes at() throw, including the negative page of a glyph not
// yet baked.
const std::shared_ptr<const Texture>& Font::PageTexture(int page) const {
    return data_->pages.at(std::size_t(page)).view;
}
Pixmap Font::PagePixels(int page) const {
    return data_->pages.at(std::size_t(page)).bitmaps->Expand();
}

void Font::Bake(const Glyph& glyph) const {
    std::vector<Glyph>& all = data_->glyphs;
    // std::less gives a total order even for pointers into different arrays, where the built-in
    // comparison promises none.
    const std::less<const Glyph*> before;
    if (all.empty() || before(&glyph, all.data()) || !before(&glyph, all.data() + all.size()))
        return;  // not one of this font's glyphs
    // The position picks the font's own mutable glyph, so the caller's const reference sees the
    // new place.
    data_->Bake(all[std::size_t(&glyph - all.data())]);
}

bool Font::Has(char32_t codepoint) const {
    // Find returns the '?' for a missing character, so comparing codepoints tells a real hit from
    // the fallback.
    return Find(codepoint).codepoint == codepoint;
}

const Glyph& Font::Find(char32_t codepoint) const {
    const Glyph* glyph = FindIn(data_->glyphs, codepoint);
    return glyph ? *glyph : data_->glyphs[data_->fallback];
}

float Font::Kerning(const Glyph& left, const Glyph& right) const {
    return stbtt_GetGlyphKernAdvance(&data_->info, left.fontIndex, right.fontIndex) * data_->scale;
}

// A program at /opt/game/bin/run looks in /opt/game/bin/assets, /opt/game/assets, assets under the
// working directory, then a folder set at build time if there is one. The first regular file wins;
// an empty string means none was found.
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
        // Passing `ec` makes an unreadable folder count as a miss instead of throwing.
        if (fs::is_regular_file(candidate, ec)) return candidate.string();
    }
    return {};
}

}  // namespace engine

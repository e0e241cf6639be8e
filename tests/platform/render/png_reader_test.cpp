// Players' pictures as the server sends them: the game's own PNG writer's files read back to
// the same pixels; zlib's stored and dynamic-code streams, RGB and every row filter read
// right; and hostile bytes (every cut, every flipped bit of a small file, other kinds of PNG)
// give no picture or a picture, never a crash or a read out of bounds.
#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/png_reader.h"
#include "platform/render/png_writer.h"

namespace {

using engine::DecodePng;
using engine::Pixmap;
using engine::Rgba;

Pixmap Pattern(int w, int h) {
    Pixmap p(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.Set(x, y,
                  {static_cast<std::uint8_t>(x * 37 + y), static_cast<std::uint8_t>(y * 11),
                   static_cast<std::uint8_t>((x ^ y) * 5), static_cast<std::uint8_t>(255 - x)});
    return p;
}

std::string AsText(const std::vector<std::uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

void Chunk(std::string& out, const char* type, const std::string& body) {
    const auto be = [&](std::uint32_t v) {
        for (int i = 3; i >= 0; --i)
            out.push_back(static_cast<char>(v >> (8 * i)));
    };
    be(static_cast<std::uint32_t>(body.size()));
    const std::string typed = std::string(type) + body;
    out += typed;
    be(engine::Crc32(reinterpret_cast<const std::uint8_t*>(typed.data()), typed.size()));
}

// An RGB file of `p`'s colours, each row with the filter row % 5, deflated by zlib at `level`.
std::string ZlibRgbPng(const Pixmap& p, int level) {
    const int w = p.width(), h = p.height(), bpp = 3;
    std::string raw;
    std::vector<int> previous(static_cast<std::size_t>(w) * bpp, 0);
    for (int y = 0; y < h; ++y) {
        std::vector<int> row;
        for (int x = 0; x < w; ++x)
            for (const std::uint8_t v : {p.At(x, y).r, p.At(x, y).g, p.At(x, y).b})
                row.push_back(v);
        const int filter = y % 5;
        raw.push_back(static_cast<char>(filter));
        for (std::size_t i = 0; i < row.size(); ++i) {
            const int a = i >= bpp ? row[i - bpp] : 0, b = previous[i],
                      c = i >= bpp ? previous[i - bpp] : 0;
            const int pp = a + b - c, pa = std::abs(pp - a), pb = std::abs(pp - b),
                      pc = std::abs(pp - c);
            const int paeth = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
            const int predictor[] = {0, a, b, (a + b) / 2, paeth};
            raw.push_back(static_cast<char>((row[i] - predictor[filter]) & 0xff));
        }
        previous = row;
    }
    uLongf size = compressBound(raw.size());
    std::string z(size, '\0');
    EXPECT_EQ(compress2(reinterpret_cast<Bytef*>(z.data()), &size,
                        reinterpret_cast<const Bytef*>(raw.data()), raw.size(), level),
              Z_OK);
    z.resize(size);
    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    for (const std::uint32_t v : {static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h)})
        for (int i = 3; i >= 0; --i)
            header.push_back(static_cast<char>(v >> (8 * i)));
    header += std::string("\x08\x02\x00\x00\x00", 5);
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", z);
    Chunk(png, "IEND", "");
    return png;
}

TEST(PngReader, ReadsTheGamesOwnFilesBackToTheSamePixels) {
    for (const auto& [w, h] : {std::pair{1, 1}, {3, 2}, {128, 128}, {200, 7}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        const Pixmap p = Pattern(w, h);
        const auto read = DecodePng(AsText(engine::EncodePng(p)));
        ASSERT_TRUE(read);
        EXPECT_EQ(read->pixels(), p.pixels());
    }
}

TEST(PngReader, ReadsZlibsStoredAndDynamicStreamsRgbAndEveryFilter) {
    const Pixmap p = Pattern(64, 40);
    for (const int level : {0, 1, 9}) {
        SCOPED_TRACE(level);
        const auto read = DecodePng(ZlibRgbPng(p, level));
        ASSERT_TRUE(read);
        for (int y = 0; y < p.height(); ++y)
            for (int x = 0; x < p.width(); ++x) {
                const Rgba want{p.At(x, y).r, p.At(x, y).g, p.At(x, y).b, 255};
                ASSERT_EQ(read->At(x, y), want) << x << "," << y;
            }
    }
}

TEST(PngReader, HostileBytesGiveNoPictureAndNeverACrash) {
    const std::string good = AsText(engine::EncodePng(Pattern(9, 5)));
    for (std::size_t n = 0; n < good.size(); ++n)
        EXPECT_FALSE(DecodePng(good.substr(0, n))) << "cut at " << n;
    for (std::size_t bit = 0; bit < good.size() * 8; ++bit) {
        std::string flipped = good;
        flipped[bit / 8] = static_cast<char>(flipped[bit / 8] ^ (1 << (bit % 8)));
        DecodePng(flipped);  // a picture or none; the sanitizers watch the reads
    }
    std::string grey = good;
    grey[8 + 8 + 9] = 0;  // colour type 0: not a kind the server sends
    EXPECT_FALSE(DecodePng(grey));
    EXPECT_FALSE(DecodePng("not a png at all"));
}

}  // namespace

/*
 * Turns the bytes of a PNG into a Pixmap. One pass over the chunks reads the header and joins the
 * image data, an Inflater unpacks that data, and the rows are then unfiltered from the top down,
 * each leaning on the one above. The header must precede the image data, and the sizes in it give
 * the exact number of unpacked bytes, used both as the Inflater's limit and as a test of its
 * result. Inside the Inflater all steps share one bit position and one output buffer, and a false
 * from any step reaches Run as no result.
 */
#include "platform/render/png_reader.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace engine {
namespace {

// Compared while the sides are still unsigned, so a huge value is refused before the casts to int.
constexpr int MaxSide = 4096;

// zlib's inflate (RFC 1950/1951), bounded by `limit` bytes of output.
class Inflater {
  public:
    // Keeps only a view of `in`, so the bytes have to outlive the Inflater.
    Inflater(std::string_view in, std::size_t limit) : in_(in), limit_(limit) {}

    // Good for one call per object: the output is moved out at the end, and nothing clears it
    // after a failure.
    std::optional<std::vector<std::uint8_t>> Run() {
        if (in_.size() < 2) return std::nullopt;
        const unsigned cmf = Byte(0), flg = Byte(1);
        // The low four bits must say deflate (8), the two bytes as one big-endian number must
        // divide by 31 (0x7801 is 31 * 991), and bit 5 of the second would ask for a preset
        // dictionary, which is refused.
        if ((cmf & 15) != 8 || ((cmf << 8) | flg) % 31 != 0 || (flg & 32)) return std::nullopt;
        bit_ = 16;
        bool last = false;
        while (!last) {
            int b = 0;
            if (!Bits(1, b)) return std::nullopt;
            last = b;
            int type = 0;
            if (!Bits(2, type)) return std::nullopt;
            // Type 3 is reserved in deflate; it matches no branch, so `ok` stays false.
            bool ok = false;
            if (type == 0) ok = Stored();
            if (type == 1) ok = Fixed();
            if (type == 2) ok = Dynamic();
            if (!ok) return std::nullopt;
        }
        return std::move(out_);
    }

  private:
    // A canonical code: how many codes each length has, and the symbols sorted by length and then
    // by value. Decode needs no more to rebuild the codes.
    struct Huffman {
        std::array<std::uint16_t, 16> counts{};
        std::vector<std::uint16_t> symbols;
    };

    // Callers check the range first. The cast keeps bytes from 0x80 up positive where char is
    // signed.
    unsigned Byte(std::size_t at) const { return static_cast<unsigned char>(in_[at]); }

    // The first bit read becomes bit 0 of `value`: 1, 1, 0 gives 3. Asking for no bits succeeds
    // with 0, which symbols without extra bits rely on.
    bool Bits(int n, int& value) {
        value = 0;
        for (int i = 0; i < n; ++i) {
            if (bit_ / 8 >= in_.size()) return false;
            value |= static_cast<int>((Byte(bit_ / 8) >> (bit_ % 8)) & 1) << i;
            ++bit_;
        }
        return true;
    }

    // `lengths` holds one length per symbol, at most 15, with 0 for an unused symbol. An
    // incomplete code passes here; Decode fails if the input hits one of its gaps.
    static bool Build(Huffman& h, const std::uint8_t* lengths, int n) {
        h.counts.fill(0);
        for (int i = 0; i < n; ++i)
            ++h.counts[lengths[i]];
        h.counts[0] = 0;
        // Free codes at each length, doubling with every added bit: lengths 1, 2, 2 leave 1 and
        // then 0, and a third 2 would make it -1.
        int left = 1;
        for (int len = 1; len < 16; ++len) {
            left = left * 2 - h.counts[len];
            if (left < 0) return false;  // over-subscribed
        }
        std::array<std::uint16_t, 16> offsets{};
        for (int len = 1; len < 15; ++len)
            offsets[len + 1] = static_cast<std::uint16_t>(offsets[len] + h.counts[len]);
        h.symbols.assign(static_cast<std::size_t>(n), 0);
        for (int i = 0; i < n; ++i)
            if (lengths[i]) h.symbols[offsets[lengths[i]]++] = static_cast<std::uint16_t>(i);
        return true;
    }

    // Adds a bit at a time; `first` is the lowest code of the current length and `index` the
    // number of shorter ones. If symbols 0, 1, 2 have lengths 2, 1, 2, they sort as 1, 0, 2. Bits
    // 1, 1 miss at length 1, then code 3 minus first 2 plus index 1 picks place 2, symbol 2.
    bool Decode(const Huffman& h, int& symbol) {
        int code = 0, first = 0, index = 0;
        for (int len = 1; len < 16; ++len) {
            int b = 0;
            if (!Bits(1, b)) return false;
            code |= b;
            const int count = h.counts[len];
            if (code - count < first) {
                symbol = h.symbols[static_cast<std::size_t>(index + (code - first))];
                return true;
            }
            index += count;
            first = (first + count) << 1;
            code <<= 1;
        }
        return false;
    }

    // All output passes through here, so the limit holds for literals, stored bytes and copies
    // alike.
    bool Put(std::uint8_t b) {
        if (out_.size() >= limit_) return false;
        out_.push_back(b);
        return true;
    }

    bool Stored() {
        // Stored data starts on a byte boundary: bit 19 moves to 24, and 24 stays.
        bit_ = (bit_ + 7) / 8 * 8;
        const std::size_t at = bit_ / 8;
        if (at + 4 > in_.size()) return false;
        const unsigned len = Byte(at) | (Byte(at + 1) << 8);
        const unsigned nlen = Byte(at + 2) | (Byte(at + 3) << 8);
        // The length is sent again with its bits inverted, so 5 needs 0xfffa beside it.
        if ((len ^ 0xffff) != nlen || at + 4 + len > in_.size()) return false;
        for (unsigned i = 0; i < len; ++i)
            if (!Put(static_cast<std::uint8_t>(Byte(at + 4 + i)))) return false;
        bit_ = (at + 4 + len) * 8;
        return true;
    }

    bool Codes(const Huffman& lit, const Huffman& dist) {
        static constexpr std::array<std::uint16_t, 29> LenBase = {
            3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
            31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
        static constexpr std::array<std::uint8_t, 29> LenExtra = {
            0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
        static constexpr std::array<std::uint16_t, 30> DistBase = {
            1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
            193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
        static constexpr std::array<std::uint8_t, 30> DistExtra = {
            0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
            6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
        for (;;) {
            int symbol = 0;
            if (!Decode(lit, symbol)) return false;
            if (symbol < 256) {
                if (!Put(static_cast<std::uint8_t>(symbol))) return false;
                continue;
            }
            if (symbol == 256) return true;
            symbol -= 257;
            // The fixed code also covers symbols 286 and 287, which stand for no length.
            if (symbol >= 29) return false;
            int extra = 0;
            if (!Bits(LenExtra[symbol], extra)) return false;
            // Symbol 269 is index 12: base 19 with two extra bits, so 19 to 22.
            const int length = LenBase[symbol] + extra;
            int d = 0;
            if (!Decode(dist, d) || d >= 30) return false;
            if (!Bits(DistExtra[d], extra)) return false;
            const std::size_t distance = static_cast<std::size_t>(DistBase[d] + extra);
            if (distance > out_.size()) return false;
            // Copies byte by byte because source and target may overlap: distance 1 and length 4
            // after one `a` add four more. The growing size moves the source along.
            for (int i = 0; i < length; ++i)
                if (!Put(out_[out_.size() - distance])) return false;
        }
    }

    bool Fixed() {
        std::array<std::uint8_t, 288> lengths{};
        for (int i = 0; i < 288; ++i)
            lengths[i] = i < 144 ? 8 : i < 256 ? 9 : i < 280 ? 7 : 8;
        // Thirty of the 32 five-bit codes are assigned; Decode refuses the other two.
        std::array<std::uint8_t, 30> distances{};
        distances.fill(5);
        Huffman lit, dist;
        return Build(lit, lengths.data(), 288) && Build(dist, distances.data(), 30) &&
               Codes(lit, dist);
    }

    // The block brings its own codes: first the lengths of a small helper code, then, packed with
    // it, the lengths for literals and distances, then the data.
    bool Dynamic() {
        int nlen = 0, ndist = 0, ncode = 0;
        if (!Bits(5, nlen) || !Bits(5, ndist) || !Bits(4, ncode)) return false;
        nlen += 257;
        ndist += 1;
        ncode += 4;
        // Bounds the total at 316, the size of `lengths` below.
        if (nlen > 286 || ndist > 30) return false;
        static constexpr std::array<std::uint8_t, 19> Order = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                               11, 4,  12, 3, 13, 2, 14, 1, 15};
        std::array<std::uint8_t, 19> codeLengths{};
        for (int i = 0; i < ncode; ++i) {
            int v = 0;
            if (!Bits(3, v)) return false;
            codeLengths[Order[i]] = static_cast<std::uint8_t>(v);
        }
        Huffman code;
        if (!Build(code, codeLengths.data(), 19)) return false;
        std::array<std::uint8_t, 316> lengths{};
        int at = 0;
        // Both alphabets fill in one loop, since a repeat may cross from the literal lengths into
        // the distances.
        while (at < nlen + ndist) {
            int symbol = 0;
            if (!Decode(code, symbol)) return false;
            if (symbol < 16) {
                lengths[at++] = static_cast<std::uint8_t>(symbol);
                continue;
            }
            int repeat = 0, value = 0;
            // 16 repeats the previous length 3 to 6 times, so it cannot come first; 17 writes 3 to
            // 10 zeros and 18 writes 11 to 138.
            if (symbol == 16) {
                if (at == 0 || !Bits(2, repeat)) return false;
                value = lengths[at - 1];
                repeat += 3;
            } else if (symbol == 17) {
                if (!Bits(3, repeat)) return false;
                repeat += 3;
            } else {
                if (!Bits(7, repeat)) return false;
                repeat += 11;
            }
            if (at + repeat > nlen + ndist) return false;
            while (repeat--)
                lengths[at++] = static_cast<std::uint8_t>(value);
        }
        // Without a code for 256 the block could never end.
        if (lengths[256] == 0) return false;
        Huffman lit, dist;
        return Build(lit, lengths.data(), nlen) && Build(dist, lengths.data() + nlen, ndist) &&
               Codes(lit, dist);
    }

    std::string_view in_;
    std::size_t limit_;
    std::size_t bit_ = 0;
    std::vector<std::uint8_t> out_;
};

std::uint32_t Be32(std::string_view b, std::size_t at) {
    return (std::uint32_t(static_cast<unsigned char>(b[at])) << 24) |
           (std::uint32_t(static_cast<unsigned char>(b[at + 1])) << 16) |
           (std::uint32_t(static_cast<unsigned char>(b[at + 2])) << 8) |
           std::uint32_t(static_cast<unsigned char>(b[at + 3]));
}

// Picks the neighbour nearest to a + b - c, ties going to a, then b. For 10, 20, 12 the target is
// 18, the distances are 8, 2, 6, and the result is 20.
int Paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

}  // namespace

std::optional<Pixmap> DecodePng(std::string_view bytes) {
    static constexpr std::string_view Signature("\x89PNG\r\n\x1a\n", 8);
    if (bytes.substr(0, 8) != Signature) return std::nullopt;
    std::size_t at = 8;
    int width = 0, height = 0, channels = 0;
    std::string data;
    bool header = false, end = false;
    while (!end) {
        // A chunk takes at least 12 bytes (length, type, checksum), and this test keeps the
        // subtraction below from wrapping.
        if (at + 12 > bytes.size()) return std::nullopt;
        const std::uint32_t length = Be32(bytes, at);
        if (length > bytes.size() - at - 12) return std::nullopt;
        const std::string_view type = bytes.substr(at + 4, 4);
        const std::string_view body = bytes.substr(at + 8, length);
        if (type == "IHDR") {
            if (header || length != 13) return std::nullopt;
            const std::uint32_t w = Be32(body, 0), h = Be32(body, 4);
            const int depth = static_cast<unsigned char>(body[8]);
            const int color = static_cast<unsigned char>(body[9]);
            if (w < 1 || h < 1 || w > MaxSide || h > MaxSide || depth != 8 ||
                (color != 6 && color != 2) || body[10] != 0 || body[11] != 0 || body[12] != 0)
                return std::nullopt;
            width = static_cast<int>(w);
            height = static_cast<int>(h);
            channels = color == 6 ? 4 : 3;
            header = true;
        } else if (type == "IDAT") {
            if (!header) return std::nullopt;
            // The stream may be cut anywhere between chunks, even inside a code, so it is joined
            // before unpacking.
            data.append(body);
        } else if (type == "IEND") {
            end = true;
        }
        at += 12 + length;
    }
    if (!header) return std::nullopt;
    const std::size_t stride = static_cast<std::size_t>(width) * channels;
    // A filter byte precedes each row: 2 by 3 pixels of RGBA make (8 + 1) * 3 = 27 bytes.
    const std::size_t expected = (stride + 1) * static_cast<std::size_t>(height);
    auto raw = Inflater(data, expected).Run();
    if (!raw || raw->size() != expected) return std::nullopt;
    // The zeros in `previous` stand for the row above the first.
    std::vector<std::uint8_t> previous(stride, 0), row(stride, 0);
    Pixmap out(width, height);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* line = raw->data() + static_cast<std::size_t>(y) * (stride + 1);
        const int filter = line[0];
        if (filter > 4) return std::nullopt;
        for (std::size_t i = 0; i < stride; ++i) {
            // Neighbours are the same channel one pixel away, already rebuilt, which is why bytes
            // go left to right; past the left edge they count as 0.
            const int a = i >= static_cast<std::size_t>(channels) ? row[i - channels] : 0;
            const int b = previous[i];
            const int c = i >= static_cast<std::size_t>(channels) ? previous[i - channels] : 0;
            const int predictor = filter == 0   ? 0
                                  : filter == 1 ? a
                                  : filter == 2 ? b
                                  : filter == 3 ? (a + b) / 2
                                                : Paeth(a, b, c);
            // Wraps modulo 256, undoing a subtraction that wrapped: 250 + 10 gives 4.
            row[i] = static_cast<std::uint8_t>(line[1 + i] + predictor);
        }
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* p = row.data() + static_cast<std::size_t>(x) * channels;
            out.Set(x, y, {p[0], p[1], p[2], channels == 4 ? p[3] : std::uint8_t{255}});
        }
        previous.swap(row);
    }
    return out;
}

}  // namespace engine

/*
 * Encodes a Pixmap as a PNG in memory and can write the result to a file. FilteredRows turns the
 * pixels into rows of small differences, Deflate finds repeats in them and sends codes through a
 * BitWriter, and Chunk wraps the packed bytes with a length and a checksum. The order matters to
 * the checksums: Adler-32 is taken over the filtered bytes before packing, CRC-32 over the packed
 * ones.
 */
#include "platform/render/png_writer.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace engine {
namespace {

// Entry n is the effect of byte n on the CRC after eight shifts, worked out at compile time. The
// constant is the CRC-32 polynomial with its bits reversed, to suit right shifts.
constexpr std::array<std::uint32_t, 256> CrcTable() {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[n] = c;
    }
    return t;
}
constexpr std::array<std::uint32_t, 256> kCrc = CrcTable();

// Bits go out least significant first, as deflate packs them.
class BitWriter {
  public:
    explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}
    // `value` must fit in `count` bits, or the excess would spill into the next field. Whole bytes
    // leave at once, so fewer than 8 bits wait between calls.
    void Bits(std::uint32_t value, int count) {
        acc_ |= static_cast<std::uint64_t>(value) << fill_;
        fill_ += count;
        while (fill_ >= 8) {
            out_.push_back(static_cast<std::uint8_t>(acc_));
            acc_ >>= 8;
            fill_ -= 8;
        }
    }
    // Huffman codes are defined most significant bit first.
    void Code(std::uint32_t code, int length) {
        std::uint32_t r = 0;
        // Reversed because Bits sends the lowest bit first: code 1 of length 7 becomes 64.
        for (int i = 0; i < length; ++i)
            r |= ((code >> i) & 1u) << (length - 1 - i);
        Bits(r, length);
    }
    void Flush() {
        if (fill_ > 0) Bits(0, 8 - fill_);
    }

  private:
    std::vector<std::uint8_t>& out_;
    std::uint64_t acc_ = 0;
    int fill_ = 0;
};

// Deflate's fixed code by ranges, for symbols up to 287; 65 becomes 0x71 in 8 bits.
void Literal(BitWriter& w, int v) {
    if (v < 144)
        w.Code(0x30u + static_cast<std::uint32_t>(v), 8);
    else if (v < 256)
        w.Code(0x190u + static_cast<std::uint32_t>(v - 144), 9);
    else if (v < 280)
        w.Code(static_cast<std::uint32_t>(v - 256), 7);
    else
        w.Code(0xC0u + static_cast<std::uint32_t>(v - 280), 8);
}

constexpr std::array<int, 29> kLenBase{3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                       15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                       67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> kLenExtra{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                        2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> kDistBase{
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> kDistExtra{0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                         6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Needs a length of 3 to 258 and a distance of 1 to 32768. Each search finds the highest base not
// above the value, and the rest goes out as extra bits: length 20 is symbol 269 plus 1 in two
// bits, distance 100 is code 13 plus 3 in five.
void Match(BitWriter& w, int length, int distance) {
    int li = 28;
    while (kLenBase[static_cast<std::size_t>(li)] > length)
        --li;
    Literal(w, 257 + li);
    w.Bits(static_cast<std::uint32_t>(length - kLenBase[static_cast<std::size_t>(li)]),
           kLenExtra[static_cast<std::size_t>(li)]);
    int di = 29;
    while (kDistBase[static_cast<std::size_t>(di)] > distance)
        --di;
    w.Code(static_cast<std::uint32_t>(di), 5);
    w.Bits(static_cast<std::uint32_t>(distance - kDistBase[static_cast<std::size_t>(di)]),
           kDistExtra[static_cast<std::size_t>(di)]);
}

// One final block with the fixed codes; greedy matches found through a hash of three bytes.
std::vector<std::uint8_t> Deflate(const std::vector<std::uint8_t>& in) {
    // The zlib header: deflate with a 32 KiB window, and 0x7801 divides by 31 as zlib requires.
    std::vector<std::uint8_t> out{0x78, 0x01};
    BitWriter w(out);
    w.Bits(1, 1);  // final block
    w.Bits(1, 2);  // fixed Huffman codes
    constexpr int kWindow = 32768, kHashSize = 1 << 15, kChain = 16;
    // `head` has the latest position for each hash, `prev` the one before it with the same hash;
    // -1 ends a chain.
    std::vector<int> head(kHashSize, -1), prev(in.size(), -1);
    const int n = static_cast<int>(in.size());
    // Reads three bytes, so callers first check that i + 2 < n.
    auto hash = [&](int i) {
        const std::uint32_t h =
            (static_cast<std::uint32_t>(in[static_cast<std::size_t>(i)]) << 16) ^
            (static_cast<std::uint32_t>(in[static_cast<std::size_t>(i + 1)]) << 8) ^
            in[static_cast<std::size_t>(i + 2)];
        return static_cast<int>((h * 2654435761u) >> 17) & (kHashSize - 1);
    };
    auto insert = [&](int i) {
        if (i + 2 >= n) return;
        const int h = hash(i);
        prev[static_cast<std::size_t>(i)] = head[static_cast<std::size_t>(h)];
        head[static_cast<std::size_t>(h)] = i;
    };
    int i = 0;
    while (i < n) {
        int bestLen = 0, bestDist = 0;
        if (i + 2 < n) {
            int cand = head[static_cast<std::size_t>(hash(i))];
            // The newest candidate comes first, so the first one beyond the window ends the
            // search; the cap on tries bounds the time spent on long chains.
            for (int chain = 0; cand >= 0 && i - cand <= kWindow && chain < kChain; ++chain) {
                int len = 0;
                const int maxLen = std::min(258, n - i);
                // Compares from the first byte, since different triples can share a hash. A match
                // may run into its own output: in `aaaaa` the second a starts one of length 4 at
                // distance 1.
                while (len < maxLen && in[static_cast<std::size_t>(cand + len)] ==
                                           in[static_cast<std::size_t>(i + len)])
                    ++len;
                // Strictly longer, so among equal lengths the nearer one stays, which never needs
                // more distance bits.
                if (len > bestLen) {
                    bestLen = len;
                    bestDist = i - cand;
                    if (len == maxLen) break;
                }
                cand = prev[static_cast<std::size_t>(cand)];
            }
        }
        if (bestLen >= 3) {
            Match(w, bestLen, bestDist);
            // Positions inside the match enter the chains too, so later matches can start there.
            for (int k = 0; k < bestLen; ++k)
                insert(i + k);
            i += bestLen;
        } else {
            Literal(w, in[static_cast<std::size_t>(i)]);
            insert(i);
            ++i;
        }
    }
    // 256 ends the block. The flush has to come before the checksum, whose bytes go straight to
    // `out`, past the BitWriter.
    Literal(w, 256);
    w.Flush();
    const std::uint32_t adler = Adler32(in.data(), in.size());
    for (int s = 24; s >= 0; s -= 8)
        out.push_back(static_cast<std::uint8_t>(adler >> s));
    return out;
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> s));
}

void Chunk(std::vector<std::uint8_t>& out, const char* type,
           const std::vector<std::uint8_t>& data) {
    // The length counts the data alone, while the CRC covers type and data, hence `start` is taken
    // after it.
    Put32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    for (int k = 0; k < 4; ++k)
        out.push_back(static_cast<std::uint8_t>(type[k]));
    out.insert(out.end(), data.begin(), data.end());
    Put32(out, Crc32(out.data() + start, out.size() - start));
}

// Each row picks the filter (none, left, up) whose bytes look smallest, which helps the
// flat colours and smooth gradients of the game's art pack tightly.
std::vector<std::uint8_t> FilteredRows(const Pixmap& p) {
    const std::size_t stride = static_cast<std::size_t>(p.width()) * 4;
    std::vector<std::uint8_t> raw;
    raw.reserve((stride + 1) * static_cast<std::size_t>(p.height()));
    std::array<std::vector<std::uint8_t>, 3> cand;
    for (auto& c : cand)
        c.resize(stride);
    for (int y = 0; y < p.height(); ++y) {
        // Relies on Rgba being four bytes in the order r, g, b, a.
        const auto* row = reinterpret_cast<const std::uint8_t*>(p.Row(y));
        const auto* up = y > 0 ? reinterpret_cast<const std::uint8_t*>(p.Row(y - 1)) : nullptr;
        // Differences come from the original bytes, not filtered ones, and wrap modulo 256.
        // Missing neighbours count as 0, so in the top row "up" equals "none".
        for (std::size_t k = 0; k < stride; ++k) {
            cand[0][k] = row[k];
            cand[1][k] = static_cast<std::uint8_t>(row[k] - (k >= 4 ? row[k - 4] : 0));
            cand[2][k] = static_cast<std::uint8_t>(row[k] - (up ? up[k] : 0));
        }
        std::size_t best = 0;
        long bestSum = -1;
        for (std::size_t f = 0; f < cand.size(); ++f) {
            long sum = 0;
            // Bytes count by their distance from 0 as signed values: 255 is -1 and adds 1.
            for (const std::uint8_t b : cand[f])
                sum += b < 128 ? b : 256 - b;
            if (bestSum < 0 || sum < bestSum) {
                bestSum = sum;
                best = f;
            }
        }
        // The index doubles as PNG's filter number; a tie has kept the lower one.
        raw.push_back(static_cast<std::uint8_t>(best));
        raw.insert(raw.end(), cand[best].begin(), cand[best].end());
    }
    return raw;
}

}  // namespace

// The inversions at start and end cancel when a result is passed back as `crc`, so data can be
// summed in pieces.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc) {
    std::uint32_t c = crc ^ 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i)
        c = kCrc[(c ^ data[i]) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// Reducing at each step keeps both sums within 16 bits. The single byte 97 gives 98 and 98, so
// 0x00620062; no bytes give 1.
std::uint32_t Adler32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t a = 1, b = 0;
    for (std::size_t i = 0; i < size; ++i) {
        a = (a + data[i]) % 65521u;
        b = (b + a) % 65521u;
    }
    return (b << 16) | a;
}

std::vector<std::uint8_t> EncodePng(const Pixmap& pixmap) {
    std::vector<std::uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    Put32(header, static_cast<std::uint32_t>(pixmap.width()));
    Put32(header, static_cast<std::uint32_t>(pixmap.height()));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, filters, no interlace
    Chunk(out, "IHDR", header);
    Chunk(out, "IDAT", Deflate(FilteredRows(pixmap)));
    Chunk(out, "IEND", {});
    return out;
}

// The PNG is complete in memory before the file is opened. False means that the file did not open
// or that fwrite took fewer bytes than given.
bool WritePng(const Pixmap& pixmap, const std::string& path) {
    const auto bytes = EncodePng(pixmap);
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"),
                                                               &std::fclose);
    if (!file) return false;
    return std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
}

}  // namespace engine

// The byte steps of the ride format: unsigned and zig-zag varints, floats by their bits
// (little-endian), short strings. The reader never reads past its bytes and says so instead;
// it bounds nothing else, which is the loader's part.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace engine {

class ByteWriter {
  public:
    void Varint(std::uint64_t v) {
        while (v >= 0x80) {
            out_.push_back(static_cast<char>((v & 0x7f) | 0x80));
            v >>= 7;
        }
        out_.push_back(static_cast<char>(v));
    }
    void Signed(std::int64_t v) {
        Varint((static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63));
    }
    void Byte(std::uint8_t b) { out_.push_back(static_cast<char>(b)); }
    void Fixed64(std::uint64_t v) {
        for (int i = 0; i < 8; ++i)
            Byte(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void Fixed32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            Byte(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void Double(double d) {
        std::uint64_t bits;
        std::memcpy(&bits, &d, sizeof bits);
        Fixed64(bits);
    }
    void Float(float f) {
        std::uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        Fixed32(bits);
    }
    void Text(std::string_view s) {
        Varint(s.size());
        out_.append(s);
    }
    void Raw(std::string_view s) { out_.append(s); }

    const std::string& bytes() const { return out_; }
    std::string& bytes() { return out_; }

  private:
    std::string out_;
};

class ByteReader {
  public:
    explicit ByteReader(std::string_view bytes) : in_(bytes) {}

    // Each returns false (and reads nothing more) once the bytes run out or a varint is
    // longer than 64 bits allow.
    bool Varint(std::uint64_t& v) {
        v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            std::uint8_t b;
            if (!Byte(b)) return false;
            if (shift == 63 && b > 1) return false;
            v |= static_cast<std::uint64_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) return true;
        }
        return false;
    }
    bool Signed(std::int64_t& v) {
        std::uint64_t u;
        if (!Varint(u)) return false;
        v = static_cast<std::int64_t>(u >> 1) ^ -static_cast<std::int64_t>(u & 1);
        return true;
    }
    bool Byte(std::uint8_t& b) {
        if (at_ >= in_.size()) return false;
        b = static_cast<std::uint8_t>(in_[at_++]);
        return true;
    }
    bool Fixed64(std::uint64_t& v) {
        if (in_.size() - at_ < 8) return false;
        v = 0;
        for (int i = 0; i < 8; ++i)
            v |= static_cast<std::uint64_t>(static_cast<std::uint8_t>(in_[at_++])) << (8 * i);
        return true;
    }
    bool Fixed32(std::uint32_t& v) {
        if (in_.size() - at_ < 4) return false;
        v = 0;
        for (int i = 0; i < 4; ++i)
            v |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(in_[at_++])) << (8 * i);
        return true;
    }
    bool Double(double& d) {
        std::uint64_t bits;
        if (!Fixed64(bits)) return false;
        std::memcpy(&d, &bits, sizeof d);
        return true;
    }
    bool Float(float& f) {
        std::uint32_t bits;
        if (!Fixed32(bits)) return false;
        std::memcpy(&f, &bits, sizeof f);
        return true;
    }
    // A string of at most maxBytes; a longer one is refused before anything is copied.
    bool Text(std::string& s, std::size_t maxBytes) {
        std::uint64_t n;
        if (!Varint(n) || n > maxBytes || n > in_.size() - at_) return false;
        s.assign(in_.substr(at_, static_cast<std::size_t>(n)));
        at_ += static_cast<std::size_t>(n);
        return true;
    }
    bool Raw(std::string_view expected) {
        if (in_.substr(at_, expected.size()) != expected) return false;
        at_ += expected.size();
        return true;
    }

    bool atEnd() const { return at_ == in_.size(); }
    std::size_t offset() const { return at_; }

  private:
    std::string_view in_;
    std::size_t at_ = 0;
};

}  // namespace engine

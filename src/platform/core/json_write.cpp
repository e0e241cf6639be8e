/*
 * Builds JSON text by appending to one string: Write starts it empty, and Append walks the value,
 * calling itself for array items and object members. Keys and string values both go through
 * AppendString, which escapes what JSON does not allow raw. At a byte from 0x80 up it asks
 * SequenceAt whether valid UTF-8 starts there, and copies the sequence or puts a replacement in
 * its place.
 */
#include "platform/core/json_write.h"

#include <charconv>
#include <cmath>

#include "platform/core/double_text.h"

namespace engine::json {

namespace {

constexpr std::string_view Replacement = "\xEF\xBF\xBD";

// The length of the valid UTF-8 sequence at text[i], or 0 when it is not one; then `valid` is
// how many of its bytes were still possible (the bytes of an unfinished or broken sequence).
std::size_t SequenceAt(std::string_view text, std::size_t i, std::size_t& valid) {
    // Plain char may be signed; without the cast a byte such as 0xC3 would be negative and pass
    // for ASCII.
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char lead = byte(i);
    valid = 0;
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    // The lead byte gives the length. 0x80 to 0xC1 and anything above 0xF4 cannot start a
    // sequence, so they end in the last branch with valid still 0.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
    } else {
        return 0;
    }
    valid = 1;
    for (std::size_t k = 1; k < length; ++k) {
        // Text that ends too early: a final E2 82 returns 0 with valid at 2.
        if (i + k >= text.size()) return 0;
        const unsigned char b = byte(i + k);
        // Only the second byte has a narrowed range. E0 80 fails here with valid at 1, since E0
        // needs at least A0 next.
        if (k == 1 ? (b < low || b > high) : (b < 0x80 || b > 0xBF)) return 0;
        ++valid;
    }
    return length;
}

void AppendNumber(std::string& out, const auto n) {
    // The longest results, -9223372036854775808 and 18446744073709551615, take 20 characters each,
    // so to_chars has room and its error code needs no look.
    char text[24];
    const auto end = std::to_chars(text, text + sizeof text, n).ptr;
    out.append(text, end);
}

}  // namespace

void AppendString(std::string& out, std::string_view text) {
    static constexpr char Hex[] = "0123456789abcdef";
    out += '"';
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x80) {
            std::size_t valid = 0;
            const std::size_t length = SequenceAt(text, i, valid);
            if (length > 0) {
                out.append(text.substr(i, length));
                i += length;
            } else {
                // One replacement for the broken sequence; its last byte, when it only broke
                // what came before, is read again on its own.
                out += Replacement;
                // E2 82 41 gives one replacement, skips two bytes and then reads 41 as a plain
                // "A". A byte that starts nothing has valid 0 and must still move i by one, or the
                // loop would never end.
                i += valid > 0 ? valid : 1;
            }
            continue;
        }
        ++i;
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (u < 0x20) {
                    out += "\\u00";
                    out += Hex[u >> 4];
                    out += Hex[u & 15];
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

void Append(std::string& out, const Value& value) {
    switch (value.kind()) {
        case Value::Kind::Null:
            out += "null";
            return;
        case Value::Kind::Bool:
            out += value.AsBool() ? "true" : "false";
            return;
        case Value::Kind::Int: {
            std::int64_t i = 0;
            // The kind is already known, so the call succeeds and its result can be ignored.
            value.GetInt64(i);
            AppendNumber(out, i);
            return;
        }
        case Value::Kind::Unsigned: {
            std::uint64_t u = 0;
            value.GetUint64(u);
            AppendNumber(out, u);
            return;
        }
        case Value::Kind::Double:
            // JSON has no number for NaN or an infinity.
            if (std::isfinite(value.AsDouble()))
                AppendDouble(out, value.AsDouble());
            else
                out += "null";
            return;
        case Value::Kind::String:
            AppendString(out, value.AsString());
            return;
        case Value::Kind::Array: {
            out += '[';
            bool first = true;
            for (const Value& item : value.items()) {
                // The comma goes before each item but the first, so an empty array is [] and none
                // trails.
                if (!first) out += ',';
                first = false;
                Append(out, item);
            }
            out += ']';
            return;
        }
        case Value::Kind::Object: {
            out += '{';
            bool first = true;
            // Members come sorted, so the text does not depend on the order they were added in.
            for (const auto& [key, member] : value.members()) {
                if (!first) out += ',';
                first = false;
                AppendString(out, key);
                out += ':';
                Append(out, member);
            }
            out += '}';
            return;
        }
    }
}

std::string Write(const Value& value) {
    std::string out;
    Append(out, value);
    return out;
}

}  // namespace engine::json

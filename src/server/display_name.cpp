/*
 * Turns what a player typed into a display name or a reason for refusing it. The text is decoded
 * once into code points that remember their byte ranges; trimming, the length limit and the
 * character checks work on those, and the byte ranges then cut the result out of the original
 * text. The first rule broken decides the message.
 */
#include "server/display_name.h"

#include <cstdint>
#include <vector>

namespace server {
namespace {

struct Decoded {
    char32_t code = 0;
    std::size_t begin = 0;
    std::size_t end = 0;
};

// Strict UTF-8: shortest forms only, no surrogates, nothing past U+10FFFF.
bool Decode(std::string_view text, std::vector<Decoded>& out) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        char32_t code = 0;
        // The smallest code point that needs this many bytes. The bytes C0 AF decode to 0x2F,
        // below 0x80, so this overlong slash is refused.
        char32_t least = 0;
        if (b0 < 0x80) {
            length = 1;
            code = b0;
        } else if ((b0 & 0xE0) == 0xC0) {
            length = 2;
            code = b0 & 0x1F;
            least = 0x80;
        } else if ((b0 & 0xF0) == 0xE0) {
            length = 3;
            code = b0 & 0x0F;
            least = 0x800;
        } else if ((b0 & 0xF8) == 0xF0) {
            length = 4;
            code = b0 & 0x07;
            least = 0x10000;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text is refused here, before the loop below reads
        // past it.
        if (i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto b = static_cast<unsigned char>(text[i + k]);
            if ((b & 0xC0) != 0x80) return false;
            code = (code << 6) | (b & 0x3F);
        }
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        out.push_back({code, i, i + length});
        i += length;
    }
    return true;
}

// Spaces trimmed at the ends (and allowed inside): the plain one and Unicode's other spaces.
bool IsSpace(char32_t c) {
    return c == 0x20 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

// Tab and newline count as controls, not spaces, so they are refused even at the ends, where a
// space would be trimmed.
bool IsControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// What shows nothing or steers the text around it: a name made of these would look empty
// or like someone else's.
bool IsInvisible(char32_t c) {
    return c == 0xAD || c == 0x34F || c == 0x61C || c == 0x115F || c == 0x1160 || c == 0x17B4 ||
           c == 0x17B5 || (c >= 0x180B && c <= 0x180F) || (c >= 0x200B && c <= 0x200F) ||
           (c >= 0x2028 && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F) || c == 0x3164 ||
           (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF || c == 0xFFA0 ||
           (c >= 0xFFF0 && c <= 0xFFFB) || (c >= 0x1D173 && c <= 0x1D17A) ||
           (c >= 0xE0000 && c <= 0xE0FFF);
}

bool IsNonCharacter(char32_t c) {
    // The mask drops the lowest bit and the plane number, so the last two code points of every
    // plane match: 0x1FFFF & 0xFFFE is 0xFFFE.
    return (c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE;
}

bool IsPrivateUse(char32_t c) {
    // The open upper end covers planes 15 and 16; Decode has already refused anything past
    // 0x10FFFF.
    return (c >= 0xE000 && c <= 0xF8FF) || c >= 0xF0000;
}

}  // namespace

NameCheck CheckDisplayName(std::string_view text) {
    std::vector<Decoded> chars;
    if (!Decode(text, chars)) return {std::nullopt, "the name is not valid UTF-8"};
    std::size_t first = 0;
    std::size_t last = chars.size();
    while (first < last && IsSpace(chars[first].code))
        ++first;
    while (last > first && IsSpace(chars[last - 1].code))
        --last;
    if (first == last) return {std::nullopt, "the name is empty"};
    // Counts code points, not bytes: twenty two-byte letters fill 40 bytes and pass. A combining
    // mark counts as one of its own.
    if (last - first > MaxNameCharacters) {
        return {std::nullopt, "the name is longer than 20 characters"};
    }
    for (std::size_t i = first; i < last; ++i) {
        const char32_t c = chars[i].code;
        if (IsControl(c)) return {std::nullopt, "the name has a control character"};
        if (IsInvisible(c)) return {std::nullopt, "the name has an invisible character"};
        if (IsNonCharacter(c) || IsPrivateUse(c)) {
            return {std::nullopt, "the name has a character that does not print"};
        }
    }
    return {std::string(text.substr(chars[first].begin, chars[last - 1].end - chars[first].begin)),
            ""};
}

}  // namespace server

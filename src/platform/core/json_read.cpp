/*
 * Turns JSON text into a Value by recursive descent, in one pass. Parse makes a Reader and runs
 * it; ReadValue looks at one character and picks the method for that kind of value, and arrays and
 * objects call back into it for what they hold. The methods share one position, which they move
 * past what they accept, and one error, which the first failure fills. A false return then unwinds
 * the calls up to Run, which builds the result from either the value or the error.
 */
#include "platform/core/json_read.h"

#include <charconv>
#include <cmath>

#include "platform/core/exact_decimal.h"

namespace engine::json {

namespace {

// On success a Read method leaves at_ just past what it took; the space around values is skipped
// by ReadValue and by the arrays, objects and Run that call it.
class Reader {
  public:
    Reader(std::string_view text, const Limits& limits) : text_(text), limits_(limits) {}

    Parsed Run() {
        Parsed parsed;
        if (text_.size() > limits_.maxBytes) {
            parsed.error = "the text takes " + std::to_string(text_.size()) +
                           " bytes, more than the " + std::to_string(limits_.maxBytes) + " read";
            return parsed;
        }
        // The mark is stepped over, not cut off, so byte positions in errors still count from the
        // start of the text.
        if (text_.substr(0, 3) == "\xEF\xBB\xBF") at_ = 3;
        Value value;
        if (ReadValue(value, 0)) {
            SkipSpace();
            if (at_ != text_.size()) Fail("text after the value");
        }
        // A false from ReadValue has passed through Fail, so the error text alone tells success
        // from failure.
        if (!error_.empty()) {
            parsed.error = "at byte " + std::to_string(errorAt_) + ": " + error_;
            return parsed;
        }
        parsed.ok = true;
        parsed.value = std::move(value);
        return parsed;
    }

  private:
    bool Fail(const char* why) {
        if (error_.empty()) {
            error_ = why;
            errorAt_ = at_;
        }
        return false;
    }

    bool AtEnd() const { return at_ >= text_.size(); }
    // At the end this gives a zero byte, which matches no token, so the callers' comparisons fail
    // there without a bounds test of their own.
    char Peek() const { return AtEnd() ? '\0' : text_[at_]; }

    void SkipSpace() {
        while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r'))
            ++at_;
    }

    bool Word(std::string_view word) {
        // Only the word's own length is compared: "truex" passes here and is refused by whoever
        // looks for what follows the value.
        if (text_.substr(at_, word.size()) != word) return Fail("not a JSON value");
        at_ += word.size();
        return true;
    }

    // The depth counts the arrays and objects around this value. With a limit of 64 the 64th
    // nested one is read and the 65th refused, which bounds the recursion and the stack it takes.
    bool ReadValue(Value& out, std::size_t depth) {
        SkipSpace();
        if (AtEnd()) return Fail("the text ends where a value should be");
        switch (Peek()) {
            case '{':
                return ReadObject(out, depth + 1);
            case '[':
                return ReadArray(out, depth + 1);
            case '"': {
                std::string s;
                if (!ReadString(s)) return false;
                out = Value(std::move(s));
                return true;
            }
            case 't':
                out = true;
                return Word("true");
            case 'f':
                out = false;
                return Word("false");
            case 'n':
                out = nullptr;
                return Word("null");
            default:
                return ReadNumber(out);
        }
    }

    bool ReadArray(Value& out, std::size_t depth) {
        if (depth > limits_.maxDepth) return Fail("arrays and objects nested too deep");
        ++at_;
        out = Value::Array();
        SkipSpace();
        // Only an empty array may close here. Once in the loop a comma must be followed by a
        // value, so "[1,]" fails when ReadValue meets the bracket.
        if (Peek() == ']') {
            ++at_;
            return true;
        }
        for (;;) {
            Value item;
            if (!ReadValue(item, depth)) return false;
            out.Push(std::move(item));
            SkipSpace();
            if (Peek() == ',') {
                ++at_;
            } else if (Peek() == ']') {
                ++at_;
                return true;
            } else {
                return Fail("expected ',' or ']' in an array");
            }
        }
    }

    bool ReadObject(Value& out, std::size_t depth) {
        if (depth > limits_.maxDepth) return Fail("arrays and objects nested too deep");
        ++at_;
        out = Value::Object();
        SkipSpace();
        if (Peek() == '}') {
            ++at_;
            return true;
        }
        for (;;) {
            SkipSpace();
            if (Peek() != '"') return Fail("expected a key in quotes");
            std::string key;
            if (!ReadString(key)) return false;
            SkipSpace();
            if (Peek() != ':') return Fail("expected ':' after a key");
            ++at_;
            Value member;
            if (!ReadValue(member, depth)) return false;
            out[key] = std::move(member);
            SkipSpace();
            if (Peek() == ',') {
                ++at_;
            } else if (Peek() == '}') {
                ++at_;
                return true;
            } else {
                return Fail("expected ',' or '}' in an object");
            }
        }
    }

    // at_ moves along with each digit, so an error points at the first character that is not one.
    // "00e9" gives 14 * 16 + 9 = 233.
    bool ReadHex(std::uint32_t& out) {
        out = 0;
        for (int i = 0; i < 4; ++i, ++at_) {
            const char c = Peek();
            int digit = 0;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            else
                return Fail("a \\u escape needs four hex digits");
            out = out * 16 + static_cast<std::uint32_t>(digit);
        }
        return true;
    }

    // The lead byte carries the length and the top bits, each later byte six more bits. 233 takes
    // two bytes, 0xC0 | 3 and 0x80 | 0x29, which is C3 A9.
    static void AppendUtf8(std::string& s, std::uint32_t c) {
        if (c < 0x80) {
            s += static_cast<char>(c);
        } else if (c < 0x800) {
            s += static_cast<char>(0xC0 | (c >> 6));
            s += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            s += static_cast<char>(0xE0 | (c >> 12));
            s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            s += static_cast<char>(0xF0 | (c >> 18));
            s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (c & 0x3F));
        }
    }

    bool ReadEscape(std::string& s) {
        ++at_;  // the backslash
        const char c = Peek();
        ++at_;
        switch (c) {
            case '"':
            case '\\':
            case '/':
                s += c;
                return true;
            case 'b':
                s += '\b';
                return true;
            case 'f':
                s += '\f';
                return true;
            case 'n':
                s += '\n';
                return true;
            case 'r':
                s += '\r';
                return true;
            case 't':
                s += '\t';
                return true;
            case 'u':
                break;
            default:
                // Back onto the unknown character, so that the error names its place and not the
                // one after it.
                --at_;
                return Fail("an unknown escape in a string");
        }
        std::uint32_t code = 0;
        if (!ReadHex(code)) return false;
        // Code points past 0xFFFF come as two escapes, high half first, so a low half met here has
        // no partner.
        if (code >= 0xDC00 && code <= 0xDFFF) return Fail("a lone low surrogate in a string");
        if (code >= 0xD800 && code <= 0xDBFF) {
            std::uint32_t low = 0;
            if (text_.substr(at_, 2) != "\\u") return Fail("a lone high surrogate in a string");
            at_ += 2;
            if (!ReadHex(low)) return false;
            if (low < 0xDC00 || low > 0xDFFF) return Fail("a lone high surrogate in a string");
            // Each half carries ten bits. For D83D and DE00 that is 0x10000 + (0x3D << 10) + 0x200
            // = 0x1F600.
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        AppendUtf8(s, code);
        return true;
    }

    // The length of the valid UTF-8 sequence at the reader, or 0.
    std::size_t Utf8Length() const {
        // Past the end it gives 0, which is no continuation byte, so a sequence cut off by the end
        // of the text is refused.
        const auto byte = [&](std::size_t k) {
            return at_ + k < text_.size() ? static_cast<unsigned char>(text_[at_ + k]) : 0;
        };
        const unsigned char lead = byte(0);
        std::size_t length = 0;
        // Only the second byte's range ever narrows. After E0 and F0 that shuts out characters
        // written longer than needed, after ED the surrogates, and after F4 what lies past
        // 0x10FFFF.
        unsigned char low = 0x80, high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            return 0;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const unsigned char b = byte(k);
            if (k == 1 ? (b < low || b > high) : (b < 0x80 || b > 0xBF)) return 0;
        }
        return length;
    }

    bool ReadString(std::string& s) {
        ++at_;  // the opening quote
        for (;;) {
            // Tested before Peek, whose zero at the end would otherwise be taken for a control
            // character in the text.
            if (AtEnd()) return Fail("a string without its closing quote");
            const char c = Peek();
            const auto u = static_cast<unsigned char>(c);
            if (c == '"') {
                ++at_;
                return true;
            }
            if (c == '\\') {
                if (!ReadEscape(s)) return false;
            } else if (u < 0x20) {
                return Fail("a control character in a string");
            } else if (u < 0x80) {
                s += c;
                ++at_;
            } else {
                const std::size_t length = Utf8Length();
                if (length == 0) return Fail("a string that is not UTF-8");
                s.append(text_.substr(at_, length));
                at_ += length;
            }
        }
    }

    bool Digits() {
        const std::size_t from = at_;
        while (Peek() >= '0' && Peek() <= '9')
            ++at_;
        return at_ > from;
    }

    bool ReadNumber(Value& out) {
        const std::size_t from = at_;
        const bool negative = Peek() == '-';
        if (negative) ++at_;
        // A leading zero stands alone before the point or exponent: "0.5" passes and "01" does
        // not.
        if (Peek() == '0') {
            ++at_;
            if (Peek() >= '0' && Peek() <= '9') return Fail("a number with a leading zero");
        } else if (!Digits()) {
            return Fail(negative ? "a minus sign without digits" : "not a JSON value");
        }
        bool integral = true;
        if (Peek() == '.') {
            integral = false;
            ++at_;
            if (!Digits()) return Fail("a number's point without digits after it");
        }
        if (Peek() == 'e' || Peek() == 'E') {
            integral = false;
            ++at_;
            if (Peek() == '+' || Peek() == '-') ++at_;
            if (!Digits()) return Fail("a number's exponent without digits");
        }
        const std::string_view number = text_.substr(from, at_ - from);
        // from_chars reports a value out of range, and the number then goes on to be read as a
        // double: 18446744073709551615 stays an integer, 18446744073709551616 does not.
        if (integral) {
            // From the sign for a negative one, from the first digit for the others.
            const char* first = number.data();
            const char* last = number.data() + number.size();
            if (negative) {
                std::int64_t i = 0;
                if (std::from_chars(first, last, i).ec == std::errc{}) {
                    out = static_cast<long long>(i);
                    return true;
                }
            } else {
                std::uint64_t u = 0;
                if (std::from_chars(first, last, u).ec == std::errc{}) {
                    out = static_cast<unsigned long long>(u);
                    return true;
                }
            }
        }
        bool overflow = false;
        const double d = ExactDecimal::FromText(number).ToDouble(&overflow);
        if (overflow) {
            // Back to the number's first byte, so the error points at the start of a number such
            // as 1e999 and not behind it.
            at_ = from;
            return Fail("a number past a double's range");
        }
        out = d;
        return true;
    }

    std::string_view text_;
    // Held by reference, so the limits must outlive the reader; Parse sees to that by using the
    // reader up within its own call.
    const Limits& limits_;
    std::size_t at_ = 0;
    std::string error_;
    std::size_t errorAt_ = 0;
};

}  // namespace

Parsed Parse(std::string_view text, const Limits& limits) {
    return Reader(text, limits).Run();
}

}  // namespace engine::json

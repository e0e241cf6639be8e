/*
 * Converts between text and floating-point values by way of an exact decimal. Reading first lets
 * DecimalLength settle, by syntax alone, how many bytes count, and only then hands those bytes to
 * ExactDecimal. Printing deals with non-finite values, then the sign, then expands the binary
 * value exactly and rounds that expansion once. No state is kept between calls, and the printers
 * append to the caller's string.
 */
#include "platform/core/number_text.h"

#include <cmath>
#include <cstdint>

#include "platform/core/bit_cast.h"
#include "platform/core/exact_decimal.h"

namespace engine {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Splits the double into an integer mantissa times a power of two; 1075 is the exponent bias 1023
// plus the 52 fraction bits. For 1.0 the biased exponent is 1023, giving 2^52 times 2^-52.
// Subnormals have no implicit top bit and share exponent 1. Callers filter out infinities and NaN
// first, as their bits would pass for a number here.
ExactDecimal Exactly(double value) {
    const auto bits = BitCast<std::uint64_t>(value);
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    return ExactDecimal::FromBinary((bits >> 63) != 0,
                                    biased == 0 ? fraction : fraction | (std::uint64_t{1} << 52),
                                    (biased == 0 ? 1 : biased) - 1075);
}

// "inf", "-inf", "nan" or "-nan", as printf writes them; false for a finite value.
bool AppendNonFinite(std::string& out, double value) {
    if (std::isfinite(value)) return false;
    if (std::signbit(value)) out += '-';
    out += std::isnan(value) ? "nan" : "inf";
    return true;
}

// The digits of d with `places` digits after the point, the point left out when there are none.
void AppendPlaces(std::string& out, const ExactDecimal& d, int places) {
    const std::string_view digits = d.digits();
    const int point = d.point();
    // Positions outside the stored digits read as zero, which pads both ends. For 0.05 the digits
    // are "5" and the point is -1, so two places read positions -1 and 0 and give "0.05".
    const auto digitAt = [&](int i) {
        return i >= 0 && i < static_cast<int>(digits.size()) ? digits[static_cast<std::size_t>(i)]
                                                             : '0';
    };
    if (point <= 0) out += '0';
    for (int i = 0; i < point; ++i)
        out += digitAt(i);
    if (places > 0) out += '.';
    for (int i = 0; i < places; ++i)
        out += digitAt(point + i);
}

}  // namespace

std::size_t DecimalLength(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    std::size_t digits = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i)
        ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        for (; i < text.size() && IsDigit(text[i]); ++i)
            ++digits;
    }
    if (digits == 0) return 0;
    // The exponent counts only when a digit follows it: "2em" has length 1, "2e+5" has length 4.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '-' || text[j] == '+')) ++j;
        if (j < text.size() && IsDigit(text[j])) {
            while (j < text.size() && IsDigit(text[j]))
                ++j;
            i = j;
        }
    }
    return i;
}

bool ReadDecimal(std::string_view text, double& out) {
    // On failure out is left untouched.
    if (text.empty() || DecimalLength(text) != text.size()) return false;
    out = ExactDecimal::FromText(text).ToDouble();
    return true;
}

bool ReadFloatPrefix(std::string_view text, float& out, std::size_t& length) {
    length = DecimalLength(text);
    if (length == 0) return false;
    out = ExactDecimal::FromText(text.substr(0, length)).ToFloat();
    return true;
}

void AppendFixed(std::string& out, double value, int places) {
    if (AppendNonFinite(out, value)) return;
    // The sign comes from the value before rounding, so -0.001 to two places gives "-0.00".
    if (std::signbit(value)) out += '-';
    AppendPlaces(out, Exactly(value).RoundedToPlaces(places), places);
}

void AppendGeneral(std::string& out, double value) {
    if (AppendNonFinite(out, value)) return;
    if (std::signbit(value)) out += '-';
    constexpr int Precision = 6;
    // Rounding comes before the choice of notation because it can raise the exponent: 999999.9
    // becomes 1000000, exponent 6, and prints as "1e+06".
    const ExactDecimal d = Exactly(value).RoundedTo(Precision);
    // Zero has no digits; exponent 0 sends it to the plain branch, away from the digits[0] read.
    const int exponent = d.digits().empty() ? 0 : d.point() - 1;
    std::string text;
    if (exponent >= -4 && exponent < Precision) {
        // Leaves six significant digits in total: 123.456 has exponent 2 and gets three places.
        AppendPlaces(text, d, Precision - 1 - exponent);
    } else {
        const std::string_view digits = d.digits();
        text += digits[0];
        text += '.';
        text += digits.substr(1);
    }
    // Trailing zeros go, and the point with them when nothing follows it.
    if (text.find('.') != std::string::npos) {
        // Needs the point as a stop: 100000 is written without one and must keep its zeros.
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    out += text;
    if (exponent >= -4 && exponent < Precision) return;
    out += exponent < 0 ? "e-" : "e+";
    const int e = exponent < 0 ? -exponent : exponent;
    // The exponent has at least two digits, so 7 is written as "07".
    if (e < 10) out += '0';
    if (e >= 100) out += static_cast<char>('0' + e / 100);
    if (e >= 10) out += static_cast<char>('0' + e / 10 % 10);
    out += static_cast<char>('0' + e % 10);
}

}  // namespace engine

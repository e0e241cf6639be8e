// Numbers in the game's own text (flags, scripts, the log's summary, the page's queries and
// the sound log) without the C library's float formatting and scanning, whose long-double
// arithmetic the page would otherwise carry: the same digits printf's %.Nf and %g print, and
// strict decimals read to the nearest double. JSON numbers are json_read.h's and double_text.h's.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// How many leading bytes of text form a decimal number: an optional sign, digits with one
// point at most (a digit on one side of it at least), an optional exponent; 0 when none do.
std::size_t DecimalLength(std::string_view text);
// The whole text is one such number: its nearest double (an infinity past the range).
bool ReadDecimal(std::string_view text, double& out);
// The nearest float of the number that starts the text, and where it ends; false for none.
bool ReadFloatPrefix(std::string_view text, float& out, std::size_t& length);

// As printf's "%.*f" with `places` digits after the point.
void AppendFixed(std::string& out, double value, int places);
// As printf's "%g": six significant digits, trailing zeros dropped, an exponent outside
// 1e-4 to 1e6.
void AppendGeneral(std::string& out, double value);

}  // namespace engine

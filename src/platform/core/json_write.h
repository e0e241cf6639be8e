// JSON text of a value, on one line with no spaces: members in key order, integers as they
// are, doubles as double_text.h writes them (NaN and infinities as null), strings with only
// quotes, backslashes and control characters escaped and bytes that are not UTF-8 replaced by
// U+FFFD. It writes no files.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/json_value.h"

namespace engine::json {

std::string Write(const Value& value);
void Append(std::string& out, const Value& value);
// A string's JSON text, quotes included.
void AppendString(std::string& out, std::string_view text);

}  // namespace engine::json

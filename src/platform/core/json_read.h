// Reads JSON text from files and the network, which may be damaged or hostile: strict
// RFC 8259 (no comments, no trailing commas, UTF-8 only, a leading byte-order mark skipped),
// bounded in nesting depth and size, with a clear reason for what it refuses. A number with
// neither point nor exponent that fits 64 bits is an integer (Unsigned when not negative),
// any other a double, nearest to the text; one past a double's range is refused. A key that
// appears twice keeps its last value.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/core/json_value.h"

namespace engine::json {

struct Limits {
    std::size_t maxDepth = 64;        // arrays and objects inside one another
    std::size_t maxBytes = 16 << 20;  // the text's length
};

struct Parsed {
    bool ok = false;
    Value value;        // null unless ok
    std::string error;  // "at byte N: ..." when not ok; never quotes the text
};

Parsed Parse(std::string_view text, const Limits& limits = {});

}  // namespace engine::json

// The rule for a player's display name: 1 to 20 characters of printable UTF-8 once trimmed of
// spaces at either end; no control characters, nothing invisible (zero-width, bidi controls,
// fillers, tags, variation selectors), no unassigned surrogates or non-characters. It does not
// judge words (no filter of rude names here).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace server {

inline constexpr std::size_t MaxNameCharacters = 20;

struct NameCheck {
    std::optional<std::string> name;  // trimmed, when it passes
    std::string error;                // what is wrong, for the player, when it does not
};

NameCheck CheckDisplayName(std::string_view text);

}  // namespace server

// The text form of the saved preferences: a JSON object that tags each value with its type,
// so ints, floats and strings come back as they went in (floats bit for bit).
// Reads and writes text only; files, backups and logging are the file store's business.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

#include "platform/store/pref_store.h"

namespace engine {

using PrefValues = std::map<std::string, PrefValue, std::less<>>;

// The most text a store takes back on load, and so the most it may write: a save that would
// pass it is refused, since the next start could not read it. The game keeps a dozen keys.
inline constexpr std::size_t MaxPrefsTextBytes = 1 << 20;

// One line, without indentation: the text is as small as the values make it.
std::string EncodePrefs(const PrefValues& values);

struct DecodedPrefs {
    bool ok = false;
    PrefValues values;
    std::string problem;  // why the text was refused, for the log; empty when ok
};

// Refuses the whole text if any part of it is off: a damaged file is not half trusted.
DecodedPrefs DecodePrefs(std::string_view text);

}  // namespace engine

// Reads a run script: lines of "<seconds> <command> [args]", '#' comments, blank lines.
// Any malformed line is an error naming the file and line; nothing is run or guessed here.
#pragma once

#include <string>
#include <string_view>

#include "app/driver/script.h"

namespace beetle {

// A script time past this is a mistake, not a plan: no run gets that far.
inline constexpr double MaxScriptSeconds = 1e6;

struct ScriptParse {
    Script script;
    std::string error;  // empty when every line was understood
};

ScriptParse ParseScript(std::string_view text, std::string fileName);
// Reads the file and parses it; an unreadable file is an error too, and so is anything but a
// regular file of at most 1 MB.
ScriptParse LoadScript(const std::string& path);

}  // namespace beetle

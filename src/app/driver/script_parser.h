// Reads a run script: lines of "<seconds> <command> [args]", '#' comments, blank lines.
// Any malformed line is an error naming the file and line; nothing is run or guessed here.
#pragma once

#include <string>
#include <string_view>

#include "app/driver/script.h"

namespace beetle {

struct ScriptParse {
    Script script;
    std::string error;  // empty when every line was understood
};

ScriptParse ParseScript(std::string_view text, std::string fileName);
// Reads the file and parses it; an unreadable file is an error too.
ScriptParse LoadScript(const std::string& path);

}  // namespace beetle

// Reading a script file without trusting the path: only a regular file of at most 1 MB is
// read, and nothing on the way can block or fill memory (a pipe, /dev/zero, a folder). It
// parses nothing.
#pragma once

#include <cstddef>
#include <string>

namespace beetle {

inline constexpr std::size_t MaxScriptBytes = 1 << 20;

enum class ScriptFileRead { Read, CannotOpen, Folder, NotARegularFile, TooLarge, ReadFailed };

// Fills `text` with the whole file when it returns Read.
ScriptFileRead ReadScriptFile(const std::string& path, std::string& text);
// Why a file was not read, for "script FILE: ...".
std::string ScriptFileProblem(ScriptFileRead read);

}  // namespace beetle

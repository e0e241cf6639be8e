// Where the game keeps its saved data on this machine, by the usual desktop convention.
// Only names the folder: it creates nothing, and a --data-dir flag overrides it elsewhere.
#pragma once

#include <filesystem>

namespace engine {

// $XDG_DATA_HOME/beetle when that is set and absolute, else $HOME/.local/share/beetle.
std::filesystem::path DefaultDataFolder();

// The same choice from given values (null for an unset variable), for tests.
std::filesystem::path DataFolderFrom(const char* xdgDataHome, const char* home);

}  // namespace engine

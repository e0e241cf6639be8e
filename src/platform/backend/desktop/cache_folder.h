// Where the desktop game keeps what it can make again but would rather not on every start
// (the linked shader program): beside the data of a run given --data-dir, else in the user's
// cache folder by the usual desktop convention. Only names the folder; it creates nothing.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// DATA_DIR/cache for a run with a data folder of its own; else $XDG_CACHE_HOME/beetle when
// that is set and absolute, else $HOME/.cache/beetle; empty when there is no home at all.
std::filesystem::path CacheFolderFrom(const std::optional<std::string>& dataDir,
                                      const char* xdgCacheHome, const char* home);

// The same from this process's environment.
std::filesystem::path CacheFolderFor(const std::optional<std::string>& dataDir);

}  // namespace engine

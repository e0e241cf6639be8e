#include "platform/backend/desktop/cache_folder.h"

#include <cstdlib>

namespace engine {

std::filesystem::path CacheFolderFrom(const std::optional<std::string>& dataDir,
                                      const char* xdgCacheHome, const char* home) {
    // A run on a folder of its own (tests, benches, a second player) shares nothing else.
    if (dataDir && !dataDir->empty()) return std::filesystem::path(*dataDir) / "cache";
    // A relative XDG_CACHE_HOME is invalid by the convention and is ignored.
    if (xdgCacheHome && std::filesystem::path(xdgCacheHome).is_absolute())
        return std::filesystem::path(xdgCacheHome) / "beetle";
    if (home && *home) return std::filesystem::path(home) / ".cache" / "beetle";
    return {};
}

std::filesystem::path CacheFolderFor(const std::optional<std::string>& dataDir) {
    return CacheFolderFrom(dataDir, std::getenv("XDG_CACHE_HOME"), std::getenv("HOME"));
}

}  // namespace engine

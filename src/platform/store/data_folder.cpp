#include "platform/store/data_folder.h"

#include <cstdlib>

namespace engine {

std::filesystem::path DataFolderFrom(const char* xdgDataHome, const char* home) {
    // A relative XDG_DATA_HOME is invalid by the convention and is ignored.
    if (xdgDataHome && std::filesystem::path(xdgDataHome).is_absolute())
        return std::filesystem::path(xdgDataHome) / "beetle";
    if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "beetle";
    // No home at all (a bare service account): beside the working folder, still findable.
    return std::filesystem::path("beetle-data");
}

std::filesystem::path DefaultDataFolder() {
    return DataFolderFrom(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

}  // namespace engine

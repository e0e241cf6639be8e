// A page's lasting key-value storage as the preference store sees it: text under a key, which
// the browser may refuse to read (storage switched off, a private window) or to write (full,
// refused). The browser's own is in browser_storage.h; tests give their own.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct StorageRead {
    std::optional<std::string> text;  // empty: nothing stored under the key
    std::string refused;              // why the area could not be read; empty when it could
};

class StorageArea {
  public:
    virtual ~StorageArea() = default;
    virtual StorageRead Read(std::string_view key) = 0;
    // Empty when the text is stored, else why not.
    virtual std::string Write(std::string_view key, std::string_view text) = 0;
};

}  // namespace engine

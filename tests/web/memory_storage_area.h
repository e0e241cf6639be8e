// A page's storage held in a map, for the tests of what the page keeps in it: a read or a
// write can be set to be refused, as a browser refuses them.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/backend/web/local_storage_store.h"

namespace testing_support {

class MemoryStorageArea : public engine::StorageArea {
  public:
    std::map<std::string, std::string, std::less<>> items;
    std::string readRefusal, writeRefusal;  // non-empty: every read, or write, refused so

    engine::StorageRead Read(std::string_view key) override {
        if (!readRefusal.empty()) return {std::nullopt, readRefusal};
        const auto found = items.find(key);
        if (found == items.end()) return {};
        return {found->second, {}};
    }
    std::string Write(std::string_view key, std::string_view text) override {
        if (!writeRefusal.empty()) return writeRefusal;
        items[std::string(key)] = std::string(text);
        return {};
    }
};

}  // namespace testing_support

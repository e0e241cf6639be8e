/*
 * Puts the shared prefix before each name and asks the storage area.
 */
#include "platform/backend/web/storage_shelf.h"

namespace engine {

std::optional<std::string> StorageShelf::Read(const std::string& name, std::size_t maxBytes) {
    StorageRead read = area_->Read(OnlineStoragePrefix + name);
    // Missing text and text over maxBytes look alike; exactly maxBytes still passes.
    if (!read.text || read.text->size() > maxBytes) return std::nullopt;
    return std::move(read.text);
}

std::string StorageShelf::Write(const std::string& name, const std::string& text) {
    return area_->Write(OnlineStoragePrefix + name, text);
}

}  // namespace engine
